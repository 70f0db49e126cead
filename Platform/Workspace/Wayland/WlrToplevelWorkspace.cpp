/*
 * Lists a Wayland compositor's windows as applications and asks it to minimise, close or activate
 * them. open() connects and collects the existing toplevels, and the constructor turns them into
 * the first snapshot before the worker starts. From then on the worker dispatches events, regroups
 * the toplevels when something changed, compares the result with the previous snapshot and queues
 * a round to the main thread, which answers queries from its own copy. Requests go the other way
 * as window ids posted to the worker, which looks them up again because a window may have closed
 * meanwhile. The destructor must stop the worker before it frees the proxies.
 */
#include "Platform/Workspace/Wayland/WlrToplevelWorkspace.h"

#include "Platform/Browser/Browsers.h"
#include "Platform/DesktopEntries/DesktopEntryFiles.h"
#include "Platform/PlatformError.h"
#include "Platform/PlatformLog.h"
#include "Platform/Workspace/DesktopEntryIndex.h"
#include "Platform/Workspace/WorkspaceLook.h"
#include "Platform/Workspace/WorkspaceWorker.h"

#include <QHash>
#include <QSet>
#include <cstring>
#include <utility>
#include <wayland-client.h>
#include <wlr-foreign-toplevel-management-unstable-v1-client-protocol.h>

namespace tarnwick::platform {

namespace {

// Version 1 has all this workspace asks for; a newer one would only add events it ignores.
constexpr uint32_t wlrManagerVersion = 1;

} // namespace

// Split between two threads: the worker reads events and sends requests, while the main thread
// keeps to its look, the options fixed at open and the atomic flag. Work crosses over by
// onThread() one way and by a queued call the other way.
struct WlrToplevelWorkspace::Private
{
    struct Toplevel
    {
        // The protocol listeners receive just a Toplevel pointer, so this is their way back to the
        // shared state.
        Private* owner = nullptr;
        quint64 id = 0;
        zwlr_foreign_toplevel_handle_v1* handle = nullptr;
        // What the last done event made current, and what arrived since.
        QString title;
        QString appId;
        bool minimized = false;
        bool activated = false;
        // Title, app id and state arrive as separate events. They gather here until done, so a
        // half-updated window is never grouped.
        QString pendingTitle;
        QString pendingAppId;
        bool pendingMinimized = false;
        bool pendingActivated = false;
        bool known = false; // a done event came
    };
    // One toplevel as the main thread sees it.
    struct Window
    {
        // An id rather than a pointer: the worker may free the Toplevel while the main thread
        // still holds this snapshot.
        quint64 id = 0;
        bool minimized = false;
    };
    struct Snapshot
    {
        QList<RunningApplication> applications;
        std::optional<RunningApplication> frontmost;
        // Keyed by the application's handle, not by the toplevel id.
        QHash<quint64, QList<Window>> windowsByHandle;
    };
    using Changes = WorkspaceChanges;
    struct Round
    {
        Snapshot snapshot;
        Changes changes;
        QList<HiddenOnSight> hidden;
    };

    // Set at open, then only read.
    WlrToplevelWorkspace* owner = nullptr;
    WlrToplevelWorkspaceOptions options;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager = nullptr;
    // Stays null when the compositor offers no seat; activate() then returns false, while the
    // other requests still work.
    wl_seat* seat = nullptr;
    // Atomic because the worker sets it when the connection fails and the main thread reads it
    // before posting a request.
    std::atomic<bool> broken = false;

    // After open only the worker touches the connection; what follows is its own.
    std::unique_ptr<WorkspaceWorker> worker;
    std::unique_ptr<DesktopEntryIndex> index;
    quint64 nextToplevelId = 1;
    // Counts up without reuse. An application whose last window closed gets a new number when it
    // returns, so compare() reports it as launched again.
    quint64 nextHandle = 1;
    // In the order they appeared.
    std::vector<std::unique_ptr<Toplevel>> toplevels;
    // An application's handle by app id while it has toplevels.
    QHash<QString, quint64> handles;
    QHash<QString, ProgramName> names;
    bool dirty = false;
    Snapshot current;
    std::optional<quint64> lastActiveHandle;

    // The main thread's. The first look is taken in open(), so it never waits.
    WorkspaceLook<Snapshot> look { std::chrono::milliseconds(0) };

    template <typename Work> void onThread(Work work) { worker->post(std::move(work)); }

    // Finds a toplevel by id, or returns null once it has closed. It walks the worker's list, so
    // posted work calls it, not the main thread directly.
    Toplevel* toplevel(quint64 id) const
    {
        for (const auto& toplevel : toplevels) {
            if (toplevel->id == id)
                return toplevel.get();
        }
        return nullptr;
    }

    // Gives the key that group() collects windows under. Toplevel 7 without an app id gets a line
    // break followed by 7, so two nameless windows stay two applications and do not mix with
    // ordinary app ids.
    static QString groupOf(const Toplevel& toplevel)
    {
        // A toplevel without an app id is an application of its own.
        return toplevel.appId.isEmpty() ? QStringLiteral("\n%1").arg(toplevel.id) : toplevel.appId;
    }

    ProgramName nameOf(const QString& appId)
    {
        // Checked before the index, so the program's own windows keep the given identifier
        // whatever the desktop entries say.
        if (!options.ownIdentifier.isEmpty() && appId == options.ownIdentifier)
            return { options.ownIdentifier, options.ownIdentifier, true };
        // Cached names came from the old entries, so a changed index drops them all before the
        // lookup below.
        if (index->refreshIfChanged())
            names.clear();
        if (const auto cached = names.constFind(appId); cached != names.cend())
            return *cached;
        const ProgramName named = nameProgram(*index, appId, appId, {});
        names.insert(appId, named);
        return named;
    }

    // Groups the known toplevels by app id, in the order the applications appeared.
    Snapshot group()
    {
        Snapshot snapshot;
        QList<quint64> order;
        QHash<quint64, RunningApplication> applications;
        QSet<QString> present;
        std::optional<quint64> active;
        // Toplevels without a first done event are skipped, as their title, app id and state are
        // not yet complete.
        for (const auto& toplevel : toplevels) {
            if (!toplevel->known)
                continue;
            const QString group = groupOf(*toplevel);
            present.insert(group);
            auto handle = handles.constFind(group);
            // A group keeps its handle for as long as one of its windows is listed, which lets
            // compare() match applications between two rounds.
            if (handle == handles.cend())
                handle = handles.insert(group, nextHandle++);
            auto app = applications.find(*handle);
            if (app == applications.end()) {
                const ProgramName named = nameOf(toplevel->appId);
                RunningApplication application;
                application.identifier = named.identifier;
                application.localizedName = named.localizedName;
                application.isRegular = true;
                // Starts true and is and-ed with each window's state below. With one window
                // minimised and one shown it ends false; it stays true just when all of them are
                // minimised.
                application.isHidden = true;
                application.handle = *handle;
                app = applications.insert(*handle, application);
                order << *handle;
            }
            app->isHidden = app->isHidden && toplevel->minimized;
            app->hasPrivateWindow
                = app->hasPrivateWindow || isPrivateBrowserWindow(toplevel->appId, toplevel->title);
            snapshot.windowsByHandle[*handle] << Window { toplevel->id, toplevel->minimized };
            if (toplevel->activated)
                active = *handle;
        }
        // Forgets the handles of groups without a window left. Without this a reopened application
        // would keep its old number, and the table would grow with each nameless window.
        for (auto it = handles.begin(); it != handles.end();) {
            if (present.contains(it.key()))
                ++it;
            else
                it = handles.erase(it);
        }
        // The copies are taken after the loop over the windows, because a later window can still
        // change an application's hidden or private flag.
        for (const quint64 handle : std::as_const(order))
            snapshot.applications << applications.value(handle);
        if (active)
            snapshot.frontmost = applications.value(*active);
        return snapshot;
    }

    // Finds what was launched, unhidden or activated between two snapshots. It also moves
    // lastActiveHandle on, so it must run once per round and in order.
    Changes compare(const Snapshot& before, const Snapshot& after)
    {
        Changes changes;
        QHash<quint64, bool> wasHidden;
        for (const RunningApplication& application : before.applications)
            wasHidden.insert(application.handle, application.isHidden);
        for (const RunningApplication& application : after.applications) {
            const auto was = wasHidden.constFind(application.handle);
            // A new application counts as launched and not as unhidden too, but it can also appear
            // among the activated ones.
            if (was == wasHidden.cend())
                changes.launched << application;
            else if (*was && !application.isHidden)
                changes.unhidden << application;
        }
        const std::optional<quint64> active
            = after.frontmost ? std::optional<quint64>(after.frontmost->handle) : std::nullopt;
        if (active && active != lastActiveHandle)
            changes.activated << *after.frontmost;
        // Stored even when nothing is active: going from handle 3 to none and back to 3 reports 3
        // as activated again.
        lastActiveHandle = active;
        return changes;
    }

    // On the worker: minimises the shown windows of an application the rule hides on sight.
    QList<quint64> minimizeOnSight(const RunningApplication& application, const Snapshot& snapshot)
    {
        // Returns the ids it asked to minimise. The snapshot itself is left as it was; the new
        // state comes with a later done event and its own round.
        QList<quint64> minimized;
        for (const Window& window : snapshot.windowsByHandle.value(application.handle)) {
            if (Toplevel* found = toplevel(window.id); found && !window.minimized) {
                zwlr_foreign_toplevel_handle_v1_set_minimized(found->handle);
                minimized << window.id;
            }
        }
        return minimized;
    }

    // On the workspace thread, after a batch of events: one round for the main thread.
    void finishRound()
    {
        // Batches that changed nothing end here, so the main thread is not woken for them. The
        // flag is cleared before grouping.
        if (!std::exchange(dirty, false))
            return;
        Round round;
        round.snapshot = group();
        // Needs the previous snapshot, so current is replaced after the comparison.
        round.changes = compare(current, round.snapshot);
        current = round.snapshot;
        round.hidden = worker->hideOnSight(round.changes,
            [this, &round](const RunningApplication& app) { return minimizeOnSight(app, round.snapshot); });
        // Requests wait in the client's buffer until flushed; this sends the minimising before the
        // main thread hears of the round.
        if (!round.hidden.isEmpty())
            wl_display_flush(display);
        // The round is moved into the call, so the threads share no mutable snapshot. With owner
        // as the context, Qt drops the call if the workspace is destroyed first.
        QMetaObject::invokeMethod(
            owner, [this, round = std::move(round)] { receive(round); }, Qt::QueuedConnection);
    }

    void readEvents()
    {
        if (broken)
            return;
        // Reads from the socket and runs the listeners below, which mark dirty. It blocks when
        // there is nothing to read, so it is called when the descriptor has become readable.
        if (wl_display_dispatch(display) < 0) {
            // Set for good: later requests return false, and work already posted gives up when it
            // sees the flag.
            broken = true;
            qCWarning(lcPlatform) << "The Wayland connection was lost; the workspace stops watching.";
            worker->stopWatching();
            return;
        }
        finishRound();
        wl_display_flush(display);
    }

    // On the main thread: takes in a round and tells it.
    void receive(const Round& round)
    {
        // Updated before the worker's receive(), so code that runs during it and asks for the
        // applications already gets this round.
        look.update(round.snapshot);
        worker->receive(
            round.changes, round.hidden, [this](const QList<quint64>& shown) { unminimize(shown); });
    }

    // Called on the main thread with window ids; the lookup and the requests happen on the worker,
    // where windows closed since then are skipped.
    void unminimize(const QList<quint64>& windows)
    {
        onThread([this, windows] {
            if (broken)
                return;
            for (const quint64 id : windows) {
                if (Toplevel* found = toplevel(id))
                    zwlr_foreign_toplevel_handle_v1_unset_minimized(found->handle);
            }
            wl_display_flush(display);
        });
    }

    // Reads the main thread's look, which may lag behind the worker's list. An application that is
    // no longer in it gives an empty list, which the callers turn into false.
    QList<quint64> windowIds(const RunningApplication& application, bool onlyShown = false)
    {
        QList<quint64> ids;
        for (const Window& window : look.current().windowsByHandle.value(application.handle)) {
            if (!onlyShown || !window.minimized)
                ids << window.id;
        }
        return ids;
    }

    // Protocol listeners, on the thread that dispatches.
    static void onTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title)
    {
        static_cast<Toplevel*>(data)->pendingTitle = QString::fromUtf8(title);
    }
    static void onAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId)
    {
        static_cast<Toplevel*>(data)->pendingAppId = QString::fromUtf8(appId);
    }
    static void onOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) { }
    static void onState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* state)
    {
        auto* toplevel = static_cast<Toplevel*>(data);
        // The event carries the full set of states, so both flags start from false: an array
        // without the minimised state means the window is shown again.
        toplevel->pendingMinimized = false;
        toplevel->pendingActivated = false;
        const auto* values = static_cast<const uint32_t*>(state->data);
        // The size counts bytes, so an array of 8 bytes holds two states.
        for (size_t i = 0; i < state->size / sizeof(uint32_t); ++i) {
            toplevel->pendingMinimized |= values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MINIMIZED;
            toplevel->pendingActivated |= values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
        }
    }
    // Makes the pending values current in one step. The first done event counts as a change even
    // if the values are all still at their defaults, because the window now becomes visible to
    // group().
    static void onDone(void* data, zwlr_foreign_toplevel_handle_v1*)
    {
        auto* toplevel = static_cast<Toplevel*>(data);
        const bool changed = !toplevel->known || toplevel->title != toplevel->pendingTitle
            || toplevel->appId != toplevel->pendingAppId || toplevel->minimized != toplevel->pendingMinimized
            || toplevel->activated != toplevel->pendingActivated;
        toplevel->known = true;
        toplevel->title = toplevel->pendingTitle;
        toplevel->appId = toplevel->pendingAppId;
        toplevel->minimized = toplevel->pendingMinimized;
        toplevel->activated = toplevel->pendingActivated;
        // Or-ed in, so an unchanged window does not erase the mark an earlier one left in the same
        // batch.
        toplevel->owner->dirty |= changed;
    }
    static void onClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle)
    {
        auto* toplevel = static_cast<Toplevel*>(data);
        Private* p = toplevel->owner;
        // A window that never had a done event was never part of a snapshot, so its closing needs
        // no round.
        p->dirty |= toplevel->known;
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
        // Frees the Toplevel that data points to, so nothing may use it after this line.
        std::erase_if(p->toplevels, [toplevel](const auto& item) { return item.get() == toplevel; });
    }
    static void onParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) { }

    // Entries follow the order of the protocol's events. Entering and leaving an output share one
    // empty handler, since outputs play no part in the grouping.
    static constexpr zwlr_foreign_toplevel_handle_v1_listener toplevelListener
        = { onTitle, onAppId, onOutput, onOutput, onState, onDone, onClosed, onParent };

    static void onToplevel(
        void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle)
    {
        auto* p = static_cast<Private*>(data);
        auto toplevel = std::make_unique<Toplevel>();
        toplevel->owner = p;
        toplevel->id = p->nextToplevelId++;
        toplevel->handle = handle;
        // The listener keeps the raw address. Each Toplevel has its own heap allocation, so the
        // address holds when the vector grows or moves its pointers.
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &toplevelListener, toplevel.get());
        p->toplevels.push_back(std::move(toplevel));
    }
    static void onFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager)
    {
        auto* p = static_cast<Private*>(data);
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
        // Cleared so that the destructor does not destroy the manager a second time.
        p->manager = nullptr;
    }
    static constexpr zwlr_foreign_toplevel_manager_v1_listener managerListener = { onToplevel, onFinished };

    // Binds the first manager and the first seat announced; further ones are passed over. The
    // manager's version is capped: an offer of 3 is bound as 1.
    static void onGlobal(
        void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
    {
        auto* p = static_cast<Private*>(data);
        if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0 && !p->manager) {
            p->manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(registry, name,
                &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, wlrManagerVersion)));
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !p->seat) {
            p->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        }
    }
    static void onGlobalRemove(void*, wl_registry*, uint32_t) { }
    static constexpr wl_registry_listener registryListener = { onGlobal, onGlobalRemove };
};

// Runs the connection on the calling thread until the existing windows are known. Failures throw
// before a workspace object exists, so this function has to release the connection itself.
std::unique_ptr<WlrToplevelWorkspace> WlrToplevelWorkspace::open(WlrToplevelWorkspaceOptions options)
{
    const QByteArray name = options.displayName.toLocal8Bit();
    wl_display* display = wl_display_connect(name.isEmpty() ? nullptr : name.constData());
    if (!display) {
        throw PlatformUnavailableError(
            QStringLiteral("workspace"), QStringLiteral("cannot connect to the Wayland compositor"));
    }
    auto d = std::make_unique<Private>();
    d->options = std::move(options);
    d->display = display;
    d->registry = wl_display_get_registry(display);
    // The listeners keep this Private's address, which stays the same when the unique_ptr moves
    // into the workspace.
    wl_registry_add_listener(d->registry, &Private::registryListener, d.get());
    // The round trip waits until the registry's announcements have been handled, so a manager
    // still null afterwards means the compositor has none to offer.
    if (wl_display_roundtrip(display) < 0 || !d->manager) {
        // The seat may have been bound even though the manager was not. Proxies go before the
        // connection they belong to.
        if (d->seat)
            wl_seat_destroy(d->seat);
        wl_registry_destroy(d->registry);
        wl_display_disconnect(display);
        throw PlatformUnavailableError(QStringLiteral("workspace"),
            QStringLiteral("the Wayland compositor does not list other clients' windows"));
    }
    zwlr_foreign_toplevel_manager_v1_add_listener(d->manager, &Private::managerListener, d.get());
    // Needed before the constructor runs, because its first group() looks up names here.
    d->index = std::make_unique<DesktopEntryIndex>(
        d->options.applicationFolders.isEmpty() ? applicationFolders() : d->options.applicationFolders);
    // The toplevels that exist already, each with its first done event.
    wl_display_roundtrip(display);
    wl_display_roundtrip(display);
    return std::unique_ptr<WlrToplevelWorkspace>(new WlrToplevelWorkspace(std::move(d)));
}

// Groups the first windows while no worker exists yet, so the state needs no lock. Once the worker
// has been created, the connection and the toplevels are its own.
WlrToplevelWorkspace::WlrToplevelWorkspace(std::unique_ptr<Private> priv)
    : d(std::move(priv))
{
    Private* p = d.get();
    d->owner = this;
    // The first look: whatever runs already was not launched now.
    d->current = d->group();
    // The changes collected during open() are already in the first snapshot; leaving the mark
    // would send them again as a round.
    d->dirty = false;
    d->lastActiveHandle
        = d->current.frontmost ? std::optional<quint64>(d->current.frontmost->handle) : std::nullopt;
    d->look.deliverFirstLook(d->current);

    d->worker = std::make_unique<WorkspaceWorker>(*this, QStringLiteral("Wayland workspace"));
    // Captures the bare pointer, which stays valid because the destructor stops the worker before
    // Private is freed.
    d->onThread([p] {
        p->worker->watch(wl_display_get_fd(p->display), [p] { p->readEvents(); });
        // Events read along with the first answers wait in the queue, where the notifier cannot see them.
        if (wl_display_dispatch_pending(p->display) >= 0)
            p->finishRound();
        wl_display_flush(p->display);
    });
}

WlrToplevelWorkspace::~WlrToplevelWorkspace()
{
    // Must come first: a worker still running could dispatch on proxies that are being destroyed
    // below.
    d->worker->stop();
    for (const auto& toplevel : d->toplevels)
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    d->toplevels.clear();
    if (d->manager)
        zwlr_foreign_toplevel_manager_v1_destroy(d->manager);
    if (d->seat)
        wl_seat_destroy(d->seat);
    wl_registry_destroy(d->registry);
    // Sends the buffered destroy requests before the connection closes.
    wl_display_flush(d->display);
    wl_display_disconnect(d->display);
}

QList<RunningApplication> WlrToplevelWorkspace::runningApplications() const
{
    return d->look.current().applications;
}

std::optional<RunningApplication> WlrToplevelWorkspace::frontmostApplication() const
{
    return d->look.current().frontmost;
}

// Asks for the shown windows alone and returns false if there are none. True means the request was
// posted, not that the compositor has carried it out.
bool WlrToplevelWorkspace::hide(const RunningApplication& application)
{
    if (d->broken)
        return false;
    const QList<quint64> hiding = d->windowIds(application, true);
    if (hiding.isEmpty())
        return false;
    Private* p = d.get();
    d->onThread([p, hiding] {
        if (p->broken)
            return;
        for (const quint64 id : hiding) {
            if (Private::Toplevel* found = p->toplevel(id))
                zwlr_foreign_toplevel_handle_v1_set_minimized(found->handle);
        }
        wl_display_flush(p->display);
    });
    // Holds just the windows that were shown, so one the user had minimised before is not brought
    // back by restoreHiddenWindows().
    d->worker->addHiddenByRequest(hiding);
    return true;
}

// Includes minimised windows, unlike hide(). Closing is a request to the client, so the
// application can still be running after true is returned.
bool WlrToplevelWorkspace::terminate(const RunningApplication& application)
{
    if (d->broken)
        return false;
    const QList<quint64> closing = d->windowIds(application);
    if (closing.isEmpty())
        return false;
    Private* p = d.get();
    d->onThread([p, closing] {
        if (p->broken)
            return;
        for (const quint64 id : closing) {
            if (Private::Toplevel* found = p->toplevel(id))
                zwlr_foreign_toplevel_handle_v1_close(found->handle);
        }
        wl_display_flush(p->display);
    });
    return true;
}

// Needs a seat, because the protocol's activate request names one. With windows 4, 7 and 9 the
// requests go out for 9, 7 and then 4.
bool WlrToplevelWorkspace::activate(const RunningApplication& application)
{
    if (d->broken || !d->seat)
        return false;
    const QList<quint64> windows = d->windowIds(application);
    if (windows.isEmpty())
        return false;
    Private* p = d.get();
    d->onThread([p, windows] {
        if (p->broken)
            return;
        // Every window comes back; the first one, asked last, ends up in front.
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            if (Private::Toplevel* found = p->toplevel(*it)) {
                zwlr_foreign_toplevel_handle_v1_unset_minimized(found->handle);
                zwlr_foreign_toplevel_handle_v1_activate(found->handle, p->seat);
            }
        }
        wl_display_flush(p->display);
    });
    return true;
}

void WlrToplevelWorkspace::restoreHiddenWindows()
{
    const QSet<quint64> hidden = d->worker->takeHiddenByRequest();
    if (hidden.isEmpty() || d->broken)
        return;
    // Only those still minimised: one the user brought back meanwhile stays as it is.
    Private* p = d.get();
    d->onThread([p, hidden] {
        if (p->broken)
            return;
        for (const quint64 id : hidden) {
            // Tests the worker's own toplevel, which is at least as recent as the look on the main
            // thread.
            if (Private::Toplevel* found = p->toplevel(id); found && found->minimized)
                zwlr_foreign_toplevel_handle_v1_unset_minimized(found->handle);
        }
        wl_display_flush(p->display);
    });
}

// The worker holds the rule; finishRound() passes it the changes of a round, with
// minimizeOnSight() as the means to hide.
void WlrToplevelWorkspace::setHideOnSight(HideRule rule)
{
    d->worker->setHideOnSight(std::move(rule));
}

} // namespace tarnwick::platform
