/*
 * Runs a small Wayland server on its own thread and lets a test drive its idle events. The
 * constructor creates the display, the globals and the wake descriptor before the thread starts;
 * from then on the Wayland objects belong to that thread until the destructor has joined it. The
 * test's calls travel as commands: post() queues one under the mutex and writes to an eventfd, the
 * event loop wakes in onWake(), and run() flushes the resulting events to the clients.
 */
#include "Platform/testing/FakeIdleCompositor.h"

#include <QList>
#include <cstring>
#include <ext-idle-notify-v1-server-protocol.h>
#include <mutex>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <wayland-server.h>

namespace tarnwick::platform {

struct FakeIdleCompositor::Private
{
    enum class Command
    {
        idle,
        resume,
        quit
    };

    wl_display* display = nullptr;
    wl_event_loop* loop = nullptr;
    int wakeFd = -1;
    bool listening = false;
    std::thread thread;
    std::mutex mutex;
    QList<Command> commands;
    bool quit = false;
    // The server thread's.
    QList<wl_resource*> notifications;
    std::atomic<int> lastThresholdMs = -1;

    // Queues the command before writing, so a wake-up cannot come ahead of its command. The
    // eventfd adds up its writes: three posts before the loop wakes give one readable event, and
    // onWake() takes all three commands in one pass.
    void post(Command command)
    {
        {
            std::lock_guard lock(mutex);
            commands << command;
        }
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wakeFd, &one, sizeof one);
    }

    static int onWake(int fd, uint32_t, void* data)
    {
        auto* p = static_cast<Private*>(data);
        uint64_t count = 0;
        // Reading resets the counter; otherwise the descriptor would stay readable and the loop
        // would spin. Reading before the swap means a command posted in between is taken now or
        // has its own wake-up.
        [[maybe_unused]] const auto read = ::read(fd, &count, sizeof count);
        QList<Command> commands;
        {
            // Takes the whole batch and drops the lock, so post() is not held up while events are
            // sent.
            std::lock_guard lock(p->mutex);
            commands.swap(p->commands);
        }
        for (const Command command : commands) {
            if (command == Command::quit) {
                p->quit = true;
                continue;
            }
            for (wl_resource* notification : std::as_const(p->notifications)) {
                if (command == Command::idle)
                    ext_idle_notification_v1_send_idled(notification);
                else
                    ext_idle_notification_v1_send_resumed(notification);
            }
        }
        return 0;
    }

    static void destroyResource(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

    // Runs when the client destroys the notification and also when it disconnects, so the list
    // holds no dangling resource.
    static void onNotificationGone(wl_resource* resource)
    {
        auto* p = static_cast<Private*>(wl_resource_get_user_data(resource));
        p->notifications.removeAll(resource);
    }

    static constexpr struct ext_idle_notification_v1_interface notificationImplementation
        = { destroyResource };

    static void getIdleNotification(
        wl_client* client, wl_resource* notifier, uint32_t id, uint32_t timeout, wl_resource*)
    {
        auto* p = static_cast<Private*>(wl_resource_get_user_data(notifier));
        wl_resource* notification = wl_resource_create(client, &ext_idle_notification_v1_interface, 1, id);
        wl_resource_set_implementation(notification, &notificationImplementation, p, onNotificationGone);
        p->notifications << notification;
        // The timeout is only recorded; no timer runs on it.
        p->lastThresholdMs = int(timeout);
    }

    static constexpr struct ext_idle_notifier_v1_interface notifierImplementation
        = { destroyResource, getIdleNotification };

    static void bindNotifier(wl_client* client, void* data, uint32_t version, uint32_t id)
    {
        wl_resource* resource = wl_resource_create(client, &ext_idle_notifier_v1_interface, int(version), id);
        wl_resource_set_implementation(resource, &notifierImplementation, data, nullptr);
    }

    // The client binds the seat only to name it; it asks nothing of it.
    static void bindSeat(wl_client* client, void*, uint32_t version, uint32_t id)
    {
        wl_resource* resource = wl_resource_create(client, &wl_seat_interface, int(version), id);
        wl_resource_set_implementation(resource, nullptr, nullptr, nullptr);
    }

    void run()
    {
        while (!quit) {
            // Sent events wait in the clients' buffers, and the dispatch below blocks without
            // limit, so they must be flushed first.
            wl_display_flush_clients(display);
            wl_event_loop_dispatch(loop, -1);
        }
    }
};

FakeIdleCompositor::FakeIdleCompositor(QString socketPath)
    : d(std::make_unique<Private>())
{
    d->display = wl_display_create();
    d->loop = wl_display_get_event_loop(d->display);
    wl_global_create(d->display, &wl_seat_interface, 1, d.get(), Private::bindSeat);
    wl_global_create(d->display, &ext_idle_notifier_v1_interface, 1, d.get(), Private::bindNotifier);
    d->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    wl_event_loop_add_fd(d->loop, d->wakeFd, WL_EVENT_READABLE, Private::onWake, d.get());

    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = socketPath.toLocal8Bit();
    if (listener < 0 || size_t(path.size()) >= sizeof address.sun_path)
        return;
    // The length check leaves at least one zero byte of the cleared address after the path.
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // Once the last step succeeds the display owns the descriptor; until then it has to be closed
    // here.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener, 8) != 0 || wl_display_add_socket_fd(d->display, listener) != 0) {
        ::close(listener);
        return;
    }
    d->listening = true;
    d->thread = std::thread([p = d.get()] { p->run(); });
}

FakeIdleCompositor::~FakeIdleCompositor()
{
    if (d->thread.joinable()) {
        d->post(Private::Command::quit);
        d->thread.join();
    }
    // Destroying the clients calls onNotificationGone(), which still uses the Private, so this
    // comes after the join and before `d` goes.
    wl_display_destroy_clients(d->display);
    wl_display_destroy(d->display);
    ::close(d->wakeFd);
}

bool FakeIdleCompositor::isListening() const
{
    return d->listening;
}

// Returns once the command is queued, not when the client has seen the event, so a test must wait
// for the effect.
void FakeIdleCompositor::idle()
{
    d->post(Private::Command::idle);
}

void FakeIdleCompositor::resume()
{
    d->post(Private::Command::resume);
}

int FakeIdleCompositor::lastThresholdMs() const
{
    return d->lastThresholdMs;
}

} // namespace tarnwick::platform
