// A small wlroots compositor for the Wayland workspace's tests and benchmarks: headless, drawn with
// pixman on one 60 Hz output, xdg-shell windows stacked at one place, a seat with a keyboard, and a
// foreign toplevel handle for each window. Unlike sway 1.7, it really minimises: a minimised window
// leaves the scene (it is no longer drawn and gets no frame callbacks), its handle says so, and
// activating it brings it back in front with the keyboard focus.
//
// It reports on standard output, one line per event, so a test reads the compositor's own times:
//   ready socket=<name>
//   mapped id=<n> app_id=<id>
//   rendered id=<n> app_id=<id>                  first frame that draws it (after mapping or restoring)
//   minimised id=<n> after_map_us=<t> after_first_commit_us=<t> frames=<n> by=<foreign|self> app_id=<id>
//   restored id=<n> app_id=<id>
//   focused id=<n> app_id=<id>
//   closed id=<n> app_id=<id>
// after_map_us counts from the commit that mapped the window (its first content, when it could first
// be seen); after_first_commit_us from the surface's very first commit; frames is how many output
// frames drew the window before it was minimised.
#define _POSIX_C_SOURCE 200809L
#include <signal.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <wayland-server-core.h>
#include <wlr/backend.h>
#include <wlr/backend/headless.h>
#include <wlr/render/allocator.h>
#include <wlr/render/pixman.h>
#include <wlr/render/wlr_renderer.h>
#include <wlr/types/wlr_compositor.h>
#include <wlr/types/wlr_data_device.h>
#include <wlr/types/wlr_foreign_toplevel_management_v1.h>
#include <wlr/types/wlr_input_device.h>
#include <wlr/types/wlr_keyboard.h>
#include <wlr/types/wlr_output.h>
#include <wlr/types/wlr_scene.h>
#include <wlr/types/wlr_seat.h>
#include <wlr/types/wlr_xdg_shell.h>
#include <wlr/util/log.h>
#include <xkbcommon/xkbcommon.h>

// The refresh rate is in millihertz, as wlroots takes it: 60000 is 60 Hz.
enum
{
    output_width = 800,
    output_height = 600,
    output_refresh_mhz = 60000,
};

// The one compositor state. It lives in main's stack frame, and the listeners reach it through the
// members embedded in it or through window.server.
struct server
{
    struct wl_display* display;
    struct wlr_backend* backend;
    struct wlr_renderer* renderer;
    struct wlr_allocator* allocator;
    struct wlr_scene* scene;
    struct wlr_scene_output* scene_output;
    struct wlr_output* output;
    struct wlr_seat* seat;
    struct wlr_keyboard* keyboard;
    struct wlr_foreign_toplevel_manager_v1* toplevel_manager;
    // Holds mapped windows only; minimised ones stay in it and are skipped where that matters. Its
    // order has to match the stacking in the scene.
    struct wl_list windows; // window.link, front first
    // Raised before use, so ids start at 1 and none is given twice in a run.
    uint64_t next_id;
    // Null or a mapped window. focus_window uses its handle when the focus moves on, so it must be
    // cleared before that handle is destroyed.
    struct window* focused;

    struct wl_listener new_xdg_surface;
    struct wl_listener output_frame;
};

// Made when a client creates a toplevel and freed when the toplevel is destroyed. In between it
// can be mapped and unmapped more than once, each time with a new node and handle but the same id.
struct window
{
    struct server* server;
    struct wl_list link;
    uint64_t id;
    struct wlr_xdg_surface* xdg;
    struct wlr_scene_node* node; // while mapped
    struct wlr_foreign_toplevel_handle_v1* handle; // while mapped
    bool minimised;
    bool minimise_on_map; // asked for before it had content
    bool drawn; // the last frame drew it
    // Counted since the last mapping; minimising and restoring do not set it back.
    uint64_t frames;
    // Zero until the first commit, and kept when the window is mapped again.
    int64_t first_commit_ns;
    int64_t map_ns;

    struct wl_listener commit;
    struct wl_listener map;
    struct wl_listener unmap;
    struct wl_listener destroy;
    struct wl_listener request_minimize;
    struct wl_listener set_title;
    struct wl_listener set_app_id;
    struct wl_listener handle_minimize;
    struct wl_listener handle_activate;
    struct wl_listener handle_close;
};

// Monotonic time, so a change of the system clock cannot distort the intervals. The cast widens
// the seconds before they are multiplied.
static int64_t now_ns(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

// A client need not set an app id. The empty string keeps the report lines in one shape.
static const char* app_id_of(const struct window* window)
{
    const char* app_id = window->xdg->toplevel->app_id;
    return app_id ? app_id : "";
}

static void report(const char* what, const struct window* window)
{
    printf("%s id=%llu app_id=%s\n", what, (unsigned long long)window->id, app_id_of(window));
    // Standard output is buffered in blocks when it is a pipe, so without the flush a test would
    // wait for lines already printed.
    fflush(stdout);
}

// Gives the keyboard to a window (or to nobody); the one that had it and the one that gets it hear so.
static void focus_window(struct server* server, struct window* window)
{
    struct window* previous = server->focused;
    // Returns early when nothing changes, so no second "focused" line appears for the same window.
    // It also means that asking for nobody while nobody has the focus does nothing; on_unmap
    // depends on knowing this.
    if (previous == window)
        return;
    server->focused = window;
    if (previous) {
        // The client learns of the change through its toplevel, and those watching the window list
        // through the handle. Both have to be told or they disagree.
        wlr_xdg_toplevel_set_activated(previous->xdg, false);
        wlr_foreign_toplevel_handle_v1_set_activated(previous->handle, false);
    }
    if (!window) {
        wlr_seat_keyboard_notify_clear_focus(server->seat);
        return;
    }
    wlr_xdg_toplevel_set_activated(window->xdg, true);
    wlr_foreign_toplevel_handle_v1_set_activated(window->handle, true);
    // Hands over the keys held down and the modifiers, so the client starts with the keyboard's
    // actual state.
    wlr_seat_keyboard_notify_enter(server->seat, window->xdg->surface, server->keyboard->keycodes,
        server->keyboard->num_keycodes, &server->keyboard->modifiers);
    report("focused", window);
}

// The front-most window that is shown, other than `except`.
static struct window* front_window(struct server* server, const struct window* except)
{
    struct window* window;
    // The list runs from front to back, so the first match is the front-most. Null means that no
    // other window is shown.
    wl_list_for_each(window, &server->windows, link)
    {
        if (window != except && window->node && !window->minimised)
            return window;
    }
    return NULL;
}

// Takes a mapped window out of sight and reports how long it had been there. It needs both node
// and handle, so callers must make sure the window is mapped. The second argument is only printed,
// to tell a request from outside from the client's own.
static void minimise_window(struct window* window, const char* by)
{
    if (window->minimised)
        return;
    // Read before any of the work below, so that work is not part of the reported times.
    // Nanoseconds become whole microseconds: mapped at 1000000 and minimised at 3500999 gives
    // 2500.
    const int64_t now = now_ns();
    window->minimised = true;
    // Makes the first frame after a restore report "rendered" again.
    window->drawn = false;
    // A disabled node is left out of drawing and of the frame callbacks, but keeps its place in
    // the stack for a later restore.
    wlr_scene_node_set_enabled(window->node, false);
    wlr_foreign_toplevel_handle_v1_set_minimized(window->handle, true);
    printf("minimised id=%llu after_map_us=%lld after_first_commit_us=%lld frames=%llu by=%s app_id=%s\n",
        (unsigned long long)window->id, (long long)((now - window->map_ns) / 1000),
        (long long)((now - window->first_commit_ns) / 1000), (unsigned long long)window->frames, by,
        app_id_of(window));
    fflush(stdout);
    // Comes last, when the window is already marked minimised and its line printed, so "minimised"
    // is reported before the "focused" of the next window. With no other window shown, the
    // keyboard goes to nobody.
    if (window->server->focused == window)
        focus_window(window->server, front_window(window->server, window));
}

// Undoes minimise_window where the window stands, without touching stacking or focus; the callers
// decide on those.
static void restore_window(struct window* window)
{
    if (!window->minimised)
        return;
    window->minimised = false;
    wlr_scene_node_set_enabled(window->node, true);
    wlr_foreign_toplevel_handle_v1_set_minimized(window->handle, false);
    report("restored", window);
}

// Brings a window back (when minimised) to the front with the keyboard focus.
static void raise_window(struct window* window)
{
    restore_window(window);
    // The scene and the list are changed together: drawing follows the first, and front_window
    // follows the second.
    wlr_scene_node_raise_to_top(window->node);
    wl_list_remove(&window->link);
    wl_list_insert(&window->server->windows, &window->link);
    focus_window(window->server, window);
}

static void on_handle_minimize(struct wl_listener* listener, void* data)
{
    // The listener is embedded in the window, so its address gives the window. The other handlers
    // find their window or server in the same way.
    struct window* window = wl_container_of(listener, window, handle_minimize);
    const struct wlr_foreign_toplevel_handle_v1_minimized_event* event = data;
    if (event->minimized) {
        minimise_window(window, "foreign");
        return;
    }
    // Shown again where it was; it takes the keyboard only from nobody.
    restore_window(window);
    // Nobody has the focus when, for example, the only window was minimised. If another window has
    // it, the restored one stays without.
    if (!window->server->focused)
        focus_window(window->server, window);
}

static void on_handle_activate(struct wl_listener* listener, void* data)
{
    (void)data;
    struct window* window = wl_container_of(listener, window, handle_activate);
    raise_window(window);
}

static void on_handle_close(struct wl_listener* listener, void* data)
{
    (void)data;
    struct window* window = wl_container_of(listener, window, handle_close);
    // Only asks: the window stays until the client unmaps or destroys it, and then on_unmap
    // reports "closed".
    wlr_xdg_toplevel_send_close(window->xdg);
}

static void on_request_minimize(struct wl_listener* listener, void* data)
{
    (void)data;
    struct window* window = wl_container_of(listener, window, request_minimize);
    // Without a node the window has not been mapped and there is nothing to take away yet, so the
    // wish is kept for on_map.
    if (window->node)
        minimise_window(window, "self");
    else
        window->minimise_on_map = true;
}

static void on_set_title(struct wl_listener* listener, void* data)
{
    (void)data;
    struct window* window = wl_container_of(listener, window, set_title);
    // The handle exists only while the window is mapped. A title set earlier is not lost, because
    // on_map passes on the current one.
    if (window->handle && window->xdg->toplevel->title)
        wlr_foreign_toplevel_handle_v1_set_title(window->handle, window->xdg->toplevel->title);
}

static void on_set_app_id(struct wl_listener* listener, void* data)
{
    (void)data;
    struct window* window = wl_container_of(listener, window, set_app_id);
    if (window->handle)
        wlr_foreign_toplevel_handle_v1_set_app_id(window->handle, app_id_of(window));
}

// Runs at each commit but records only the first, which for an xdg toplevel comes before it has
// any content. That is why after_first_commit_us is larger than after_map_us: it includes the wait
// for the configure.
static void on_commit(struct wl_listener* listener, void* data)
{
    (void)data;
    struct window* window = wl_container_of(listener, window, commit);
    if (window->first_commit_ns == 0)
        window->first_commit_ns = now_ns();
}

static void on_map(struct wl_listener* listener, void* data)
{
    (void)data;
    struct window* window = wl_container_of(listener, window, map);
    struct server* server = window->server;
    // The map signal comes from the commit that gave the surface its first content.
    window->map_ns = now_ns();
    // The count and the minimised state belong to one mapping, so they start again here, while the
    // time of the first commit is kept.
    window->frames = 0;
    window->minimised = false;
    // Node and handle must both exist before the end of this function, where minimise_window and
    // focus_window use them.
    window->node = wlr_scene_xdg_surface_create(&server->scene->node, window->xdg);
    wlr_scene_node_set_position(window->node, 10, 10);
    window->handle = wlr_foreign_toplevel_handle_v1_create(server->toplevel_manager);
    if (window->xdg->toplevel->title)
        wlr_foreign_toplevel_handle_v1_set_title(window->handle, window->xdg->toplevel->title);
    wlr_foreign_toplevel_handle_v1_set_app_id(window->handle, app_id_of(window));
    wlr_foreign_toplevel_handle_v1_output_enter(window->handle, server->output);
    window->handle_minimize.notify = on_handle_minimize;
    // These three listeners hang on the handle, not on the toplevel, so they are added at each
    // mapping and taken off again in on_unmap.
    wl_signal_add(&window->handle->events.request_minimize, &window->handle_minimize);
    window->handle_activate.notify = on_handle_activate;
    wl_signal_add(&window->handle->events.request_activate, &window->handle_activate);
    window->handle_close.notify = on_handle_close;
    wl_signal_add(&window->handle->events.request_close, &window->handle_close);
    // Goes to the front of the list, as the new scene node goes on top of the others.
    wl_list_insert(&server->windows, &window->link);
    report("mapped", window);
    // The wish may have come as a request before the mapping or be recorded by wlroots in the
    // toplevel. Either way the window is never focused: "mapped" is followed by "minimised" with
    // frames=0 and by=self.
    if (window->minimise_on_map || window->xdg->toplevel->requested.minimized) {
        window->minimise_on_map = false;
        minimise_window(window, "self");
    } else {
        focus_window(server, window);
    }
}

static void on_unmap(struct wl_listener* listener, void* data)
{
    (void)data;
    struct window* window = wl_container_of(listener, window, unmap);
    struct server* server = window->server;
    // Does nothing for a window that is not mapped, so handle and node are not released twice.
    if (!window->node)
        return;
    report("closed", window);
    // Taken off the list before the next window is looked for. on_destroy does not touch this
    // link, so the window has to have left the list by then.
    wl_list_remove(&window->link);
    if (server->focused == window) {
        // Its handle goes away below: nothing is told it lost the focus.
        server->focused = NULL;
        struct window* next = front_window(server, window);
        // With focused already null, focus_window would see no change for null and return early,
        // so the seat is cleared directly when no window is left.
        if (next)
            focus_window(server, next);
        else
            wlr_seat_keyboard_notify_clear_focus(server->seat);
    }
    // The links sit in lists inside the handle, so they have to come off before it is destroyed.
    wl_list_remove(&window->handle_minimize.link);
    wl_list_remove(&window->handle_activate.link);
    wl_list_remove(&window->handle_close.link);
    wlr_foreign_toplevel_handle_v1_destroy(window->handle);
    // Null tells on_set_title and on_set_app_id that there is no handle to update until the next
    // mapping.
    window->handle = NULL;
    wlr_scene_node_destroy(window->node);
    window->node = NULL;
    window->drawn = false;
}

static void on_destroy(struct wl_listener* listener, void* data)
{
    (void)data;
    // All the listeners added in on_new_xdg_surface are taken off before the memory that holds
    // them is freed; otherwise the surface's signals would be left with links into freed memory.
    struct window* window = wl_container_of(listener, window, destroy);
    wl_list_remove(&window->commit.link);
    wl_list_remove(&window->map.link);
    wl_list_remove(&window->unmap.link);
    wl_list_remove(&window->destroy.link);
    wl_list_remove(&window->request_minimize.link);
    wl_list_remove(&window->set_title.link);
    wl_list_remove(&window->set_app_id.link);
    free(window);
}

static void on_new_xdg_surface(struct wl_listener* listener, void* data)
{
    struct server* server = wl_container_of(listener, server, new_xdg_surface);
    struct wlr_xdg_surface* xdg = data;
    // Popups are drawn by their toplevel's scene tree; only toplevels are windows here.
    if (xdg->role != WLR_XDG_SURFACE_ROLE_TOPLEVEL)
        return;
    // Zeroed memory is the starting state the handlers expect: no node, no handle, no first commit
    // and nothing minimised.
    struct window* window = calloc(1, sizeof(*window));
    if (!window)
        return;
    window->server = server;
    window->id = ++server->next_id;
    window->xdg = xdg;
    wl_list_init(&window->link);
    window->commit.notify = on_commit;
    // Hooked up as soon as the toplevel exists, before the client's first commit can be handled,
    // so on_commit sees that one too.
    wl_signal_add(&xdg->surface->events.commit, &window->commit);
    window->map.notify = on_map;
    wl_signal_add(&xdg->events.map, &window->map);
    window->unmap.notify = on_unmap;
    wl_signal_add(&xdg->events.unmap, &window->unmap);
    window->destroy.notify = on_destroy;
    wl_signal_add(&xdg->events.destroy, &window->destroy);
    window->request_minimize.notify = on_request_minimize;
    wl_signal_add(&xdg->toplevel->events.request_minimize, &window->request_minimize);
    window->set_title.notify = on_set_title;
    wl_signal_add(&xdg->toplevel->events.set_title, &window->set_title);
    window->set_app_id.notify = on_set_app_id;
    wl_signal_add(&xdg->toplevel->events.set_app_id, &window->set_app_id);
}

// Draws one frame when the output is ready for it, counts it for the windows shown, and tells the
// clients they may draw the next.
static void on_output_frame(struct wl_listener* listener, void* data)
{
    (void)data;
    struct server* server = wl_container_of(listener, server, output_frame);
    // The commit below can succeed without having drawn. The output's sequence number moves only
    // when something was really committed, so comparing it before and after tells the two apart.
    const uint32_t before = server->output->commit_seq;
    if (!wlr_scene_output_commit(server->scene_output))
        return;
    // Nothing changed since the last frame: nothing was drawn.
    if (server->output->commit_seq != before) {
        struct window* window;
        wl_list_for_each(window, &server->windows, link)
        {
            // Every listed window that is not minimised counts as drawn, also when another one
            // covers it.
            if (window->minimised)
                continue;
            ++window->frames;
            if (!window->drawn) {
                window->drawn = true;
                report("rendered", window);
            }
        }
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Sent also when nothing was drawn, so a client waiting for its frame callback is not left
    // hanging. Windows with a disabled node get none.
    wlr_scene_output_send_frame_done(server->scene_output, &now);
}

// Runs from the event loop and not inside a signal handler, so it can call into the display. It
// makes wl_display_run return, and main then cleans up in order.
static int on_terminate(int signal_number, void* data)
{
    (void)signal_number;
    wl_display_terminate(data);
    return 0;
}

static bool set_up_keyboard(struct server* server)
{
    // A headless backend has no input devices of its own, so one is added for clients to receive
    // focus through.
    struct wlr_input_device* device
        = wlr_headless_add_input_device(server->backend, WLR_INPUT_DEVICE_KEYBOARD);
    if (!device)
        return false;
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return false;
    // Null names select the default layout, whose data files have to be installed; without them
    // the keymap is null.
    struct xkb_keymap* keymap = xkb_keymap_new_from_names(context, NULL, XKB_KEYMAP_COMPILE_NO_FLAGS);
    const bool done = keymap && wlr_keyboard_set_keymap(device->keyboard, keymap);
    // The keyboard holds its own reference to the keymap, and unref accepts null, so success and
    // failure release the same things here.
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    if (!done)
        return false;
    server->keyboard = device->keyboard;
    wlr_seat_set_keyboard(server->seat, device);
    return true;
}

int main(void)
{
    // Only the presence of the variable counts, whatever its value.
    wlr_log_init(getenv("TARNWICK_COMPOSITOR_DEBUG") ? WLR_DEBUG : WLR_ERROR, NULL);
    struct server server = { 0 };
    // An empty list head has to point at itself; the zeroes from the initialiser would not do for
    // inserting or walking.
    wl_list_init(&server.windows);
    server.display = wl_display_create();
    struct wl_event_loop* loop = wl_display_get_event_loop(server.display);
    // The loop takes these signals over from their default action, so SIGTERM and SIGINT end the
    // run with a full clean-up.
    struct wl_event_source* terminate = wl_event_loop_add_signal(loop, SIGTERM, on_terminate, server.display);
    struct wl_event_source* interrupt = wl_event_loop_add_signal(loop, SIGINT, on_terminate, server.display);

    server.backend = wlr_headless_backend_create(server.display);
    // The renderer is tried only with a backend, so the one check below covers the failure of
    // either.
    server.renderer = server.backend ? wlr_pixman_renderer_create() : NULL;
    if (!server.renderer || !wlr_renderer_init_wl_display(server.renderer, server.display)) {
        fprintf(stderr, "test-compositor: no headless backend or pixman renderer\n");
        return 1;
    }
    server.allocator = wlr_allocator_autocreate(server.backend, server.renderer);
    if (!server.allocator) {
        fprintf(stderr, "test-compositor: no buffer allocator\n");
        return 1;
    }
    wlr_compositor_create(server.display, server.renderer);
    wlr_data_device_manager_create(server.display);
    server.scene = wlr_scene_create();
    server.toplevel_manager = wlr_foreign_toplevel_manager_v1_create(server.display);
    struct wlr_xdg_shell* shell = wlr_xdg_shell_create(server.display);
    server.new_xdg_surface.notify = on_new_xdg_surface;
    // Set before the socket exists, so no client can create a toplevel unnoticed.
    wl_signal_add(&shell->events.new_surface, &server.new_xdg_surface);

    server.seat = wlr_seat_create(server.display, "seat0");
    // Needs the backend for the device and the seat to attach it to, so both come first.
    if (!set_up_keyboard(&server)) {
        fprintf(stderr, "test-compositor: no keyboard (is xkb-data installed?)\n");
        return 1;
    }
    // Announced after the keyboard has its keymap, so a client that asks for the keyboard finds it
    // ready.
    wlr_seat_set_capabilities(server.seat, WL_SEAT_CAPABILITY_KEYBOARD);

    server.output = wlr_headless_add_output(server.backend, output_width, output_height);
    if (!server.output || !wlr_output_init_render(server.output, server.allocator, server.renderer)) {
        fprintf(stderr, "test-compositor: no output\n");
        return 1;
    }
    // A headless output is always enabled; only its mode is set.
    wlr_output_set_custom_mode(server.output, output_width, output_height, output_refresh_mhz);
    // The mode is only pending until this commit; without it the output would not run at the
    // chosen rate.
    if (!wlr_output_commit(server.output)) {
        fprintf(stderr, "test-compositor: the output's mode cannot be set\n");
        return 1;
    }
    wlr_output_create_global(server.output);
    server.scene_output = wlr_scene_output_create(server.scene, server.output);
    server.output_frame.notify = on_output_frame;
    // on_output_frame uses scene_output at once, so that is created before the listener is added.
    wl_signal_add(&server.output->events.frame, &server.output_frame);

    // Picks a free display name by itself, so several compositors can run side by side; the test
    // learns the name from the ready line.
    const char* socket = wl_display_add_socket_auto(server.display);
    if (!socket || !wlr_backend_start(server.backend)) {
        fprintf(stderr, "test-compositor: cannot listen or start the backend\n");
        return 1;
    }
    // Printed once the socket listens and the backend runs, so a client started on reading this
    // line can connect.
    printf("ready socket=%s\n", socket);
    fflush(stdout);

    wl_display_run(server.display);

    // Clients go first, because destroying their windows runs on_unmap and on_destroy, which still
    // need the seat, the scene and the foreign toplevel handles.
    wl_display_destroy_clients(server.display);
    wl_event_source_remove(terminate);
    wl_event_source_remove(interrupt);
    // The lists these links sit in belong to the output and the shell, which are destroyed further
    // down, so they are taken off while those still exist.
    wl_list_remove(&server.output_frame.link);
    wl_list_remove(&server.new_xdg_surface.link);
    wlr_scene_node_destroy(&server.scene->node);
    wlr_backend_destroy(server.backend);
    wlr_allocator_destroy(server.allocator);
    wlr_renderer_destroy(server.renderer);
    // Last, because the parts above were created on this display and its event loop.
    wl_display_destroy(server.display);
    return 0;
}
