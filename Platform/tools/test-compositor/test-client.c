// The smallest native Wayland window, for measuring the compositor itself: `<app id> [--minimise-self]`.
// It shows one plain 64×64 window once the compositor first configures it; with --minimise-self it asks
// to be minimised in the same breath as it shows the window, which is as fast as any minimising can be.
// It quits when the compositor closes the window or goes away.
#define _GNU_SOURCE
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xdg-shell-client-protocol.h>

// The buffer's sides in pixels and the length of one row in bytes, at four bytes a pixel: 64 * 4 =
// 256.
enum
{
    side = 64,
    stride = side * 4,
};

// Shared by all the listeners, which get it as their data pointer. It lives in main's stack frame,
// and main destroys the objects before it returns.
struct client
{
    struct wl_compositor* compositor;
    struct wl_shm* shm;
    struct xdg_wm_base* wm_base;
    struct wl_surface* surface;
    struct wl_buffer* buffer;
    // Set from the command line. Shown and closed are set by the listeners and read by the loop in
    // main, all on one thread.
    bool minimise_self;
    bool shown;
    bool closed;
};

// Called for each global the compositor offers, during the roundtrip in main. Binding version 1 is
// enough for the requests used here and works with any compositor that offers the interface; an
// interface that never appears leaves its pointer null, which main checks.
static void on_global(
    void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)version;
    struct client* client = data;
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        client->compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 1);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        client->shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        client->wm_base = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
}

static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = { on_global, on_global_remove };

static void on_ping(void* data, struct xdg_wm_base* wm_base, uint32_t serial)
{
    (void)data;
    // A client that leaves pings unanswered may be treated as hung by the compositor.
    xdg_wm_base_pong(wm_base, serial);
}

static const struct xdg_wm_base_listener wm_base_listener = { on_ping };

// Shows the window on the first configure. xdg-shell forbids attaching a buffer before a configure
// has been acknowledged, so the content waits for this event.
static void on_surface_configure(void* data, struct xdg_surface* xdg_surface, uint32_t serial)
{
    struct client* client = data;
    xdg_surface_ack_configure(xdg_surface, serial);
    // A later configure needs only a commit to make the acknowledgement take effect; the buffer
    // attached the first time stays.
    if (client->shown) {
        wl_surface_commit(client->surface);
        return;
    }
    // Also tells the loop in main that the window has been committed and a minimise request may
    // follow.
    client->shown = true;
    wl_surface_attach(client->surface, client->buffer, 0, 0);
    wl_surface_damage(client->surface, 0, 0, side, side);
    wl_surface_commit(client->surface);
}

static const struct xdg_surface_listener surface_listener = { on_surface_configure };

static void on_toplevel_configure(
    void* data, struct xdg_toplevel* toplevel, int32_t width, int32_t height, struct wl_array* states)
{
    (void)data;
    (void)toplevel;
    (void)width;
    (void)height;
    (void)states;
}

static void on_toplevel_close(void* data, struct xdg_toplevel* toplevel)
{
    (void)toplevel;
    ((struct client*)data)->closed = true;
}

static const struct xdg_toplevel_listener toplevel_listener
    = { .configure = on_toplevel_configure, .close = on_toplevel_close };

// Makes a one-coloured buffer in shared memory, 256 * 64 = 16384 bytes, and returns null when the
// memory cannot be had.
static struct wl_buffer* make_buffer(struct wl_shm* shm)
{
    const int size = stride * side;
    const int fd = memfd_create("tarnwick-test-client", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) < 0)
        return NULL;
    uint32_t* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return NULL;
    }
    // XRGB8888 ignores the top byte of each pixel.
    for (int i = 0; i < side * side; ++i)
        pixels[i] = 0xff336699;
    // The client's own view is no longer needed: the pixels stay in the file, which the compositor
    // maps for itself.
    munmap(pixels, size);
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    struct wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, side, side, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and the descriptor has been duplicated for
    // sending, so both can go now.
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    struct client client = { 0 };
    client.minimise_self = argc > 2 && strcmp(argv[2], "--minimise-self") == 0;
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "test-client: no compositor\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &client);
    // Waits until the compositor has handled the registry request, by which time on_global has run
    // for every global it had to offer.
    wl_display_roundtrip(display);
    if (!client.compositor || !client.shm || !client.wm_base) {
        fprintf(stderr, "test-client: the compositor lacks wl_compositor, wl_shm or xdg_wm_base\n");
        return 1;
    }
    xdg_wm_base_add_listener(client.wm_base, &wm_base_listener, &client);
    client.buffer = make_buffer(client.shm);
    if (!client.buffer) {
        fprintf(stderr, "test-client: no shared memory buffer\n");
        return 1;
    }
    client.surface = wl_compositor_create_surface(client.compositor);
    struct xdg_surface* xdg_surface = xdg_wm_base_get_xdg_surface(client.wm_base, client.surface);
    // The listeners are added before the first commit, so the configure that answers it finds them
    // in place.
    xdg_surface_add_listener(xdg_surface, &surface_listener, &client);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg_surface);
    xdg_toplevel_add_listener(toplevel, &toplevel_listener, &client);
    xdg_toplevel_set_app_id(toplevel, argv[1]);
    xdg_toplevel_set_title(toplevel, argv[1]);
    // A commit without a buffer: it asks the compositor for the first configure, and
    // on_surface_configure attaches the content. Without it the window would never appear.
    wl_surface_commit(client.surface);

    bool asked = false;
    // Dispatch blocks until events arrive and runs the listeners. It returns -1 when the
    // connection is lost, which ends the loop as a close request does.
    while (!client.closed && wl_display_dispatch(display) >= 0) {
        // Asked only once, in the same round in which on_surface_configure committed the content,
        // so the compositor reads the two requests one after the other.
        if (client.shown && client.minimise_self && !asked) {
            // Sent right behind the commit that shows the window, in the same flush.
            xdg_toplevel_set_minimized(toplevel);
            asked = true;
        }
        wl_display_flush(display);
    }
    // xdg-shell requires the role object to go first, then the xdg_surface, then the surface
    // beneath.
    xdg_toplevel_destroy(toplevel);
    xdg_surface_destroy(xdg_surface);
    wl_surface_destroy(client.surface);
    wl_buffer_destroy(client.buffer);
    wl_display_disconnect(display);
    return 0;
}
