#include "Platform/Workspace/X11Workspace.h"

#include "Platform/Browser/Browsers.h"
#include "Platform/DesktopEntries/DesktopEntryFiles.h"
#include "Platform/PlatformError.h"
#include "Platform/PlatformLog.h"
#include "Platform/Workspace/DesktopEntryIndex.h"
#include "Platform/Workspace/WindowTracker.h"
#include "Platform/Workspace/WorkspaceLook.h"
#include "Platform/Workspace/WorkspaceWorker.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// Xlib last: its macros (None, Bool, Status ...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/res.h>
#include <xcb/xcb.h>

namespace tarnwick::platform {

namespace {

constexpr long iconicState = 3;
// How long a request to iconify a window as it is framed is left to be taken up before it is made again.
constexpr int framedGraceMs = 500;

// Windows vanish between listing and reading; Xlib's default handler would end the process.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

int quietIoError(Display*)
{
    return 0;
}

void markBroken(Display*, void* data)
{
    static_cast<std::atomic<bool>*>(data)->store(true);
}

enum AtomIndex
{
    netClientList,
    netActiveWindow,
    netWmPid,
    netWmWindowType,
    netWmWindowTypeNormal,
    netWmState,
    netWmStateHidden,
    wmState,
    netCloseWindow,
    netWmName,
    atomCount
};

const char* const kAtomNames[atomCount] = {
    "_NET_CLIENT_LIST",
    "_NET_ACTIVE_WINDOW",
    "_NET_WM_PID",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_STATE",
    "_NET_WM_STATE_HIDDEN",
    "WM_STATE",
    "_NET_CLOSE_WINDOW",
    "_NET_WM_NAME",
};

bool processAlive(qint32 pid)
{
    return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// The kernel's start time of a process, to tell it from a later one with the same id.
QByteArray processStartTime(qint32 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = file.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    // Fields after the command name start at field 3; the start time is field 22.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

bool ownedByUser(qint32 pid)
{
    struct stat info
    {
    };
    const QByteArray path = QStringLiteral("/proc/%1").arg(pid).toLocal8Bit();
    return ::stat(path.constData(), &info) == 0 && info.st_uid == ::getuid();
}

} // namespace

struct X11Workspace::Private
{
    // What the workspace thread found out in one round, for the main thread.
    struct Snapshot
    {
        QList<RunningApplication> applications;
        std::optional<RunningApplication> frontmost;
        QHash<quint64, QList<WindowState>> windowsByHandle;
    };
    struct Round
    {
        Snapshot snapshot;
        WindowTracker::Changes changes;
        QList<HiddenOnSight> hidden;
    };

    // Set at open, then only read.
    X11Workspace* owner = nullptr;
    X11WorkspaceOptions options;
    Display* display = nullptr;
    xcb_connection_t* xcb = nullptr;
    Window root = 0;
    int screen = 0;
    Atom atoms[atomCount] = {};
    QString hostName;
    QString ownName;
    // Set by Xlib on the workspace thread when the connection is lost.
    std::atomic<bool> broken = false;

    // After open only the worker touches the display; what follows is its own.
    std::unique_ptr<WorkspaceWorker> worker;
    std::unique_ptr<DesktopEntryIndex> index;
    std::shared_ptr<const ProcessFacts> processFacts;
    std::unique_ptr<WindowTracker> tracker;
    QList<Window> order;
    QHash<Window, WindowState> windows;
    bool clientListDirty = false;
    bool activeDirty = false;
    QSet<Window> dirtyWindows;
    // Desktop-entry answers by window instance, class and executable; emptied when the entries change.
    QHash<QString, WindowTracker::Details> resolved;
    // While a rule hides on sight: the root's children made and not yet framed by the window manager, read
    // as they are made and as their properties change, so that a blocked one can be asked to iconify the
    // moment it is framed, with nothing left to read then.
    QHash<Window, WindowState> unframed;
    QSet<Window> madeWindows;
    QSet<Window> framedWindows;
    // Asked to iconify as they were framed and not yet seen hidden: not asked again meanwhile, since a
    // second request while the window manager still takes the window in held the hide up (measured), unless
    // the first was dropped: after framedGraceMs they are asked again.
    QSet<Window> askedAsFramed;
    bool askAgainPending = false;
    // The ids the program's own connection to the display gives its windows (base, mask), when it has one:
    // the program never hides its own windows, and reading each as it is made and named held up its start.
    std::optional<std::pair<quint32, quint32>> ownIds;

    // The main thread's.
    std::unique_ptr<WorkspaceLook<Snapshot>> look;

    // Property reads go out through the XCB connection under Xlib, so that every read of one round
    // is sent before the first answer is awaited: one round trip for all of them, not one each.
    // Xlib hands its own buffered requests to XCB first, so the order with them holds.
    xcb_get_property_cookie_t ask(Window window, Atom property, uint32_t longs = 1 << 16) const
    {
        return xcb_get_property(xcb, 0, xcb_window_t(window), xcb_atom_t(property), XCB_ATOM_ANY, 0, longs);
    }

    // A window gone between asking and answering gives an error, read here as no value.
    static QList<unsigned long> longsOf(xcb_connection_t* xcb, xcb_get_property_cookie_t cookie)
    {
        QList<unsigned long> values;
        xcb_generic_error_t* error = nullptr;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(xcb, cookie, &error);
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / 4;
            values.reserve(count);
            for (int i = 0; i < count; ++i)
                values << data[i];
        }
        std::free(reply);
        std::free(error);
        return values;
    }

    static QByteArray textOf(xcb_connection_t* xcb, xcb_get_property_cookie_t cookie)
    {
        QByteArray text;
        xcb_generic_error_t* error = nullptr;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(xcb, cookie, &error);
        if (reply && reply->format == 8) {
            text = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                xcb_get_property_value_length(reply));
        }
        std::free(reply);
        std::free(error);
        return text;
    }

    // The process the X server itself names for the client that made the window (the X resource
    // extension reads it from the local connection); 0 when the server cannot tell.
    qint32 serverKnownProcess(Window window) const
    {
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(xcb, &xcb_res_id);
        if (!extension || !extension->present)
            return 0;
        const xcb_res_client_id_spec_t spec { uint32_t(window), XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID };
        xcb_generic_error_t* error = nullptr;
        xcb_res_query_client_ids_reply_t* reply
            = xcb_res_query_client_ids_reply(xcb, xcb_res_query_client_ids(xcb, 1, &spec), &error);
        qint32 pid = 0;
        if (reply) {
            for (auto it = xcb_res_query_client_ids_ids_iterator(reply); it.rem > 0;
                 xcb_res_client_id_value_next(&it)) {
                if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0
                    && xcb_res_client_id_value_value_length(it.data) > 0) {
                    pid = qint32(*xcb_res_client_id_value_value(it.data));
                    break;
                }
            }
        }
        std::free(reply);
        std::free(error);
        return pid;
    }

    struct WindowRequest
    {
        Window window = 0;
        xcb_get_property_cookie_t pid, machine, wmClass, type, netState, wmState, title, legacyTitle;
    };

    WindowRequest askWindow(Window window) const
    {
        return { window, ask(window, atoms[netWmPid], 1), ask(window, XA_WM_CLIENT_MACHINE, 256),
            ask(window, XA_WM_CLASS, 1024), ask(window, atoms[netWmWindowType], 1),
            ask(window, atoms[netWmState]), ask(window, atoms[wmState], 1), ask(window, atoms[netWmName]),
            ask(window, XA_WM_NAME) };
    }

    WindowState answer(const WindowRequest& request) const
    {
        WindowState state;
        state.window = request.window;
        const QList<unsigned long> pid = longsOf(xcb, request.pid);
        // A process id from another machine names some unrelated local process.
        const QByteArray machine = textOf(xcb, request.machine);
        const bool local = machine.isEmpty() || QString::fromLocal8Bit(machine) == hostName;
        if (!pid.isEmpty() && local && pid.first() > 0 && pid.first() < 0x7fffffffUL)
            state.processId = qint32(pid.first());
        // WM_CLASS holds the instance and the class, each ended by a NUL.
        const QByteArray wmClass = textOf(xcb, request.wmClass);
        if (!wmClass.isEmpty()) {
            const qsizetype end = wmClass.indexOf('\0');
            state.wmInstance = QString::fromLocal8Bit(end < 0 ? wmClass : wmClass.left(end));
            if (end >= 0) {
                const QByteArray rest = wmClass.mid(end + 1);
                const qsizetype classEnd = rest.indexOf('\0');
                state.wmClass = QString::fromLocal8Bit(classEnd < 0 ? rest : rest.left(classEnd));
            }
        }
        const QList<unsigned long> types = longsOf(xcb, request.type);
        state.isNormal = types.isEmpty() || types.first() == atoms[netWmWindowTypeNormal];
        const QList<unsigned long> netState = longsOf(xcb, request.netState);
        const QList<unsigned long> icccmState = longsOf(xcb, request.wmState);
        state.isHidden = netState.contains(atoms[netWmStateHidden])
            || (!icccmState.isEmpty() && icccmState.first() == iconicState);
        // Clients without the EWMH title have only the ICCCM one.
        const QByteArray title = textOf(xcb, request.title);
        const QByteArray legacyTitle = textOf(xcb, request.legacyTitle);
        state.isPrivate = isPrivateBrowserWindow(
            state.wmClass, title.isEmpty() ? QString::fromLatin1(legacyTitle) : QString::fromUtf8(title));
        return state;
    }

    static QList<Window> clientListOf(xcb_connection_t* xcb, xcb_get_property_cookie_t cookie)
    {
        QList<Window> list;
        for (unsigned long id : longsOf(xcb, cookie))
            list << Window(id);
        return list;
    }

    static std::optional<quint64> activeWindowOf(xcb_connection_t* xcb, xcb_get_property_cookie_t cookie)
    {
        const QList<unsigned long> active = longsOf(xcb, cookie);
        if (active.isEmpty() || active.first() == 0)
            return std::nullopt;
        return quint64(active.first());
    }

    // Takes in a new client list, reading every new window's properties in one round trip. True when
    // the windows or their order changed.
    bool watchNewWindows(const QList<Window>& list)
    {
        QList<WindowRequest> requests;
        for (Window window : list) {
            if (windows.contains(window))
                continue;
            // Select first, so no change between reading and selecting is lost.
            XSelectInput(display, window, PropertyChangeMask);
            requests << askWindow(window);
        }
        for (const WindowRequest& request : std::as_const(requests)) {
            const WindowState state = answer(request);
            if (state.isHidden)
                askedAsFramed.remove(request.window);
            windows.insert(request.window, state);
        }
        const QSet<Window> current(list.cbegin(), list.cend());
        bool removed = false;
        for (auto it = windows.begin(); it != windows.end();) {
            if (current.contains(it.key())) {
                ++it;
            } else {
                it = windows.erase(it);
                removed = true;
            }
        }
        const bool changed = !requests.isEmpty() || removed || order != list;
        order = list;
        return changed;
    }

    QList<WindowState> windowStates() const
    {
        QList<WindowState> states;
        states.reserve(order.size());
        for (Window window : order)
            states << windows.value(window);
        return states;
    }

    WindowTracker::Details resolve(const WindowState& window)
    {
        if (window.processId == qint32(::getpid()) && !options.ownIdentifier.isEmpty())
            return { options.ownIdentifier, ownName };
        const QString executable = window.processId > 0
            ? QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(window.processId))
            : QString();
        if (index->refreshIfChanged())
            resolved.clear();
        // The same program is named the same way until the desktop entries change.
        const QString key = window.wmInstance + u'\n' + window.wmClass + u'\n' + executable;
        if (const auto cached = resolved.constFind(key); cached != resolved.cend())
            return *cached;
        const ProgramName named = nameProgram(*index, window.wmInstance, window.wmClass, executable);
        // Named from the process when the window has no class; that name is not the program's own.
        if (!named.fromEntry && window.wmClass.isEmpty() && window.processId > 0) {
            QString name;
            QFile comm(QStringLiteral("/proc/%1/comm").arg(window.processId));
            if (comm.open(QIODevice::ReadOnly))
                name = QString::fromLocal8Bit(comm.readAll()).trimmed();
            return { named.identifier, name };
        }
        const WindowTracker::Details details { named.identifier, named.localizedName };
        resolved.insert(key, details);
        return details;
    }

    // Runs on the workspace thread, after what was asked before. Talking to the server can read events
    // into Xlib's queue, where the socket notifier never sees them, so they are read right after.
    template <typename Work> void onThread(Work work)
    {
        worker->post([this, work = std::move(work)]() mutable {
            work();
            readEvents();
        });
    }

    Snapshot snapshot() const
    {
        Snapshot snapshot;
        snapshot.applications = tracker->applications();
        snapshot.frontmost = tracker->frontmost();
        for (const RunningApplication& application : std::as_const(snapshot.applications))
            snapshot.windowsByHandle.insert(application.handle, tracker->windowsOf(application.handle));
        return snapshot;
    }

    // On the worker: iconifies the shown windows of an application the rule hides on sight.
    QList<quint64> hideWindowsOnSight(const RunningApplication& application)
    {
        QList<quint64> hidden;
        for (const WindowState& window : tracker->windowsOf(application.handle)) {
            if (window.isHidden)
                continue;
            if (askedAsFramed.contains(Window(window.window))
                || XIconifyWindow(display, Window(window.window), screen))
                hidden << window.window;
        }
        return hidden;
    }

    // While a rule hides on sight: notes the root's children made, gone and framed (reparented by the
    // window manager, or mapped where it does not reparent).
    void noteRootChild(const XEvent& event)
    {
        if (!worker->hidesOnSight())
            return;
        switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == root && !event.xcreatewindow.override_redirect
                && !(ownIds && (quint32(event.xcreatewindow.window) & ~ownIds->second) == ownIds->first))
                madeWindows.insert(event.xcreatewindow.window);
            break;
        case DestroyNotify:
            unframed.remove(event.xdestroywindow.window);
            madeWindows.remove(event.xdestroywindow.window);
            askedAsFramed.remove(event.xdestroywindow.window);
            break;
        case ReparentNotify:
            if (event.xreparent.event == root && event.xreparent.parent != root)
                framedWindows.insert(event.xreparent.window);
            break;
        case MapNotify:
            if (event.xmap.event == root && !event.xmap.override_redirect)
                framedWindows.insert(event.xmap.window);
            break;
        default:
            break;
        }
    }

    // Reads the windows made or changed since the last round, then asks the window manager to iconify
    // those just framed that the rule hides. The window manager takes up a request made then right after
    // taking the window in; one made on the client list waits behind its mapping and focusing of the
    // window. A window missed here is still hidden when the client list names it.
    QList<HiddenOnSight> hideFramed()
    {
        QList<HiddenOnSight> hidden;
        QList<WindowRequest> requests;
        for (const Window window : std::exchange(madeWindows, {})) {
            // Selected first, so no change between reading and selecting is lost.
            if (!unframed.contains(window))
                XSelectInput(display, window, PropertyChangeMask);
            requests << askWindow(window);
        }
        for (const WindowRequest& request : std::as_const(requests))
            unframed.insert(request.window, answer(request));
        for (const Window window : std::exchange(framedWindows, {})) {
            const auto it = unframed.constFind(window);
            if (it == unframed.cend())
                continue;
            const WindowState state = *it;
            unframed.erase(it);
            if (state.isHidden || !state.isNormal || (state.wmClass.isEmpty() && state.wmInstance.isEmpty()))
                continue;
            const WindowTracker::Details details = resolve(state);
            RunningApplication application;
            application.handle = WindowTracker::handleOf(state);
            application.identifier = details.identifier;
            application.localizedName = details.localizedName;
            application.processId = state.processId;
            application.isRegular = true;
            if (worker->hidesOnSight(application) && XIconifyWindow(display, window, screen)) {
                askedAsFramed.insert(window);
                hidden << HiddenOnSight { application, { state.window } };
            }
        }
        if (hidden.isEmpty())
            return hidden;
        XFlush(display);
        if (!std::exchange(askAgainPending, true))
            QTimer::singleShot(framedGraceMs, worker->context(), [this] { askFramedAgain(); });
        return hidden;
    }

    // The windows asked to iconify as they were framed that are listed and still not hidden: the window
    // manager dropped that request.
    void askFramedAgain()
    {
        askAgainPending = false;
        if (broken)
            return;
        readEvents();
        bool asked = false;
        for (const Window window : std::exchange(askedAsFramed, {})) {
            const auto it = windows.constFind(window);
            if (worker->hidesOnSight() && it != windows.cend() && !it->isHidden)
                asked |= bool(XIconifyWindow(display, window, screen));
        }
        if (asked)
            XFlush(display);
    }

    // On the workspace thread.
    void readEvents()
    {
        // Reading properties may pull further events into Xlib's queue, so go round until it stays empty.
        while (!broken && XPending(display) > 0) {
            while (!broken && XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type != PropertyNotify) {
                    noteRootChild(event);
                    continue;
                }
                const XPropertyEvent& property = event.xproperty;
                if (property.window == root) {
                    clientListDirty |= property.atom == atoms[netClientList];
                    activeDirty |= property.atom == atoms[netActiveWindow];
                } else if (unframed.contains(property.window)) {
                    // Only what names a window not yet framed: the window manager sets its state and many
                    // more while it takes the window in, and reading the window again for each held it up.
                    if (property.atom == XA_WM_CLASS || property.atom == atoms[netWmPid]
                        || property.atom == atoms[netWmWindowType])
                        madeWindows.insert(property.window);
                } else if (property.atom == atoms[netWmState] || property.atom == atoms[wmState]
                    || property.atom == atoms[netWmWindowType] || property.atom == atoms[netWmPid]
                    || property.atom == XA_WM_CLASS || property.atom == atoms[netWmName]
                    || property.atom == XA_WM_NAME) {
                    dirtyWindows.insert(property.window);
                }
            }
            if (broken)
                break;

            QList<HiddenOnSight> framedHidden = hideFramed();

            // Everything this round needs is asked at once; only new windows take a second round trip.
            const bool listDirty = std::exchange(clientListDirty, false);
            const bool frontDirty = std::exchange(activeDirty, false);
            const xcb_get_property_cookie_t clientList
                = listDirty ? ask(root, atoms[netClientList]) : xcb_get_property_cookie_t {};
            const xcb_get_property_cookie_t active
                = frontDirty ? ask(root, atoms[netActiveWindow], 1) : xcb_get_property_cookie_t {};
            QList<WindowRequest> rereads;
            for (Window window : std::exchange(dirtyWindows, {})) {
                if (windows.contains(window))
                    rereads << askWindow(window);
            }

            bool windowsChanged = false;
            for (const WindowRequest& request : std::as_const(rereads)) {
                const WindowState state = answer(request);
                if (state.isHidden)
                    askedAsFramed.remove(request.window);
                auto it = windows.find(request.window);
                if (it != windows.end() && state != *it) {
                    *it = state;
                    windowsChanged = true;
                }
            }
            if (listDirty)
                windowsChanged |= watchNewWindows(clientListOf(xcb, clientList));

            Round round;
            if (windowsChanged)
                round.changes = tracker->update(windowStates());
            if (frontDirty)
                round.changes.activated << tracker->setActiveWindow(activeWindowOf(xcb, active)).activated;
            if (!windowsChanged && !frontDirty && framedHidden.isEmpty())
                continue;
            // Hidden here, so a blocked window goes on the first event that makes it known, whatever
            // the main thread is doing: as it is framed (hideFramed), or else as the client list names it.
            // The window manager lists a window only once it has mapped and focused it, and takes up a
            // request made then after the events that queued (the frames redrawn for the focus change,
            // the previously focused window's too).
            round.hidden = std::move(framedHidden);
            round.hidden << worker->hideOnSight(
                round.changes, [this](const RunningApplication& app) { return hideWindowsOnSight(app); });
            if (!round.hidden.isEmpty())
                XFlush(display);
            round.snapshot = snapshot();
            QMetaObject::invokeMethod(
                owner, [this, round = std::move(round)] { receive(round); }, Qt::QueuedConnection);
        }
        if (broken) {
            qCWarning(lcPlatform) << "The X connection was lost; the workspace stops watching.";
            worker->stopWatching();
        }
    }

    // On the main thread: takes in a round and tells it.
    void receive(const Round& round)
    {
        // Rounds follow the first look and are newer than it.
        look->update(round.snapshot);
        worker->receive(
            round.changes, round.hidden, [this](const QList<quint64>& shown) { mapWindows(shown); });
    }

    // Mapping an iconic window asks the window manager to show it again, without raising or focusing
    // it as an activation would; a window already shown ignores it. So no cached state, which may lag
    // behind the window manager, decides.
    void mapWindows(const QList<quint64>& shown)
    {
        onThread([this, shown] {
            if (broken)
                return;
            for (const quint64 window : shown) {
                if (windows.contains(Window(window)))
                    XMapWindow(display, Window(window));
            }
            XFlush(display);
        });
    }

    // On the workspace thread, first of all: the desktop entries are read here rather than in open(),
    // so the program's start does not wait for them.
    void takeFirstLook(const QString& locale)
    {
        index = std::make_unique<DesktopEntryIndex>(
            options.applicationFolders.isEmpty() ? applicationFolders() : options.applicationFolders, locale);
        XSelectInput(display, root, PropertyChangeMask);
        const xcb_get_property_cookie_t clientList = ask(root, atoms[netClientList]);
        const xcb_get_property_cookie_t active = ask(root, atoms[netActiveWindow], 1);
        watchNewWindows(clientListOf(xcb, clientList));
        tracker->reset(windowStates(), activeWindowOf(xcb, active));
        look->deliverFirstLook(snapshot());
        XFlush(display);
        QMetaObject::invokeMethod(
            owner, [this] { worker->tell(look->firstLookArrived()); }, Qt::QueuedConnection);
    }

    QList<WindowState> windowsOf(const RunningApplication& application)
    {
        return look->current().windowsByHandle.value(application.handle);
    }

    // On the workspace thread.
    void closeWindows(const QString& identifier, const QList<WindowState>& closing)
    {
        if (broken)
            return;
        for (const WindowState& window : closing) {
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = Window(window.window);
            event.xclient.message_type = atoms[netCloseWindow];
            event.xclient.format = 32;
            event.xclient.data.l[0] = CurrentTime;
            event.xclient.data.l[1] = 2; // sent on the user's behalf, like a pager
            XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        }
        XFlush(display);

        // The process of the windows we closed, when it is the user's own, not this one, and proven to
        // own them (it runs the application's program, or the X server names it for the window's
        // client), is told to quit too unless the windows' closing ended it.
        const qint32 pid = closing.first().processId;
        const std::optional<DesktopEntryIndex::Entry> entry = index->entry(identifier);
        const bool candidate = pid > 1 && pid != qint32(::getpid()) && processAlive(pid) && ownedByUser(pid);
        const bool signalable = candidate
            && ((entry && processRunsProgram(*processFacts, pid, entry->executable))
                || serverKnownProcess(Window(closing.first().window)) == pid);
        if (signalable) {
            const QByteArray started = processStartTime(pid);
            QTimer::singleShot(options.terminateGraceMs, worker->context(), [pid, started] {
                if (!started.isEmpty() && processStartTime(pid) == started)
                    ::kill(pid_t(pid), SIGTERM);
            });
            return;
        }
        // Otherwise the windows that stay open lose their connection to the server, which ends only
        // the client that made them (never this program's own).
        if (pid == qint32(::getpid()))
            return;
        QList<Window> closed;
        for (const WindowState& window : closing)
            closed << Window(window.window);
        QTimer::singleShot(options.terminateGraceMs, worker->context(), [this, closed] {
            readEvents(); // the windows closed since are off the client list
            if (broken)
                return;
            for (const Window window : closed) {
                if (windows.contains(window))
                    XKillClient(display, window);
            }
            XFlush(display);
            readEvents();
        });
    }
};

std::unique_ptr<X11Workspace> X11Workspace::open(X11WorkspaceOptions options)
{
    XSetErrorHandler(ignoreXError);
    XSetIOErrorHandler(quietIoError);
    const QByteArray name = options.displayName.toLocal8Bit();
    Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display) {
        const QString shown
            = options.displayName.isEmpty() ? qEnvironmentVariable("DISPLAY") : options.displayName;
        throw PlatformUnavailableError(QStringLiteral("workspace"),
            shown.isEmpty() ? QStringLiteral("no X display is set (DISPLAY is empty)")
                            : QStringLiteral("cannot open the X display \"%1\"").arg(shown));
    }
    auto d = std::make_unique<Private>();
    d->options = std::move(options);
    d->display = display;
    d->xcb = XGetXCBConnection(display);
    d->screen = DefaultScreen(display);
    d->root = RootWindow(display, d->screen);
    d->hostName = QSysInfo::machineHostName();
    d->ownName = QCoreApplication::applicationName();
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        Display* own = x11->display();
        if (own && x11->connection() && qstrcmp(XDisplayString(own), XDisplayString(display)) == 0) {
            const xcb_setup_t* setup = xcb_get_setup(x11->connection());
            d->ownIds = std::pair { setup->resource_id_base, setup->resource_id_mask };
        }
    }
    XSetIOErrorExitHandler(display, markBroken, &d->broken);
    XInternAtoms(display, const_cast<char**>(kAtomNames), atomCount, False, d->atoms);
    if (!d->options.processFacts)
        d->options.processFacts = std::make_shared<ProcProcessFacts>();
    d->processFacts = d->options.processFacts;
    return std::unique_ptr<X11Workspace>(new X11Workspace(std::move(d)));
}

X11Workspace::X11Workspace(std::unique_ptr<Private> priv)
    : d(std::move(priv))
{
    Private* p = d.get();
    d->owner = this;
    d->tracker = std::make_unique<WindowTracker>(
        [p](const WindowState& window) { return p->resolve(window); }, processAlive);

    d->look = std::make_unique<WorkspaceLook<Private::Snapshot>>(
        std::chrono::milliseconds(d->options.firstLookWaitMs));
    d->worker = std::make_unique<WorkspaceWorker>(*this, QStringLiteral("X11 workspace"));
    // The language the program shows, as set now, names the applications.
    d->onThread([p, locale = QLocale().name()] {
        p->takeFirstLook(locale);
        p->worker->watch(ConnectionNumber(p->display), [p] { p->readEvents(); });
    });
}

X11Workspace::~X11Workspace()
{
    d->worker->stop();
    if (d->display && !d->broken)
        XCloseDisplay(d->display);
}

QList<RunningApplication> X11Workspace::runningApplications() const
{
    return d->look->current().applications;
}

std::optional<RunningApplication> X11Workspace::frontmostApplication() const
{
    return d->look->current().frontmost;
}

bool X11Workspace::hide(const RunningApplication& application)
{
    if (d->broken)
        return false;
    QList<quint64> hiding;
    for (const WindowState& window : d->windowsOf(application)) {
        if (!window.isHidden)
            hiding << window.window;
    }
    if (hiding.isEmpty())
        return false;
    Private* p = d.get();
    d->onThread([p, hiding] {
        if (p->broken)
            return;
        for (const quint64 window : hiding)
            XIconifyWindow(p->display, Window(window), p->screen);
        XFlush(p->display);
    });
    d->worker->addHiddenByRequest(hiding);
    return true;
}

void X11Workspace::restoreHiddenWindows()
{
    const QSet<quint64> hidden = d->worker->takeHiddenByRequest();
    if (d->broken || hidden.isEmpty())
        return;
    d->mapWindows(QList<quint64>(hidden.cbegin(), hidden.cend()));
}

QList<quint64> X11Workspace::hiddenWindows() const
{
    const QSet<quint64>& hidden = d->worker->hiddenByRequest();
    QList<quint64> windows(hidden.cbegin(), hidden.cend());
    std::sort(windows.begin(), windows.end());
    return windows;
}

void X11Workspace::adoptHiddenWindows(const QList<quint64>& windows)
{
    d->worker->addHiddenByRequest(windows);
}

void X11Workspace::setHideOnSight(HideRule rule)
{
    Private* p = d.get();
    d->worker->setHideOnSight(std::move(rule), [p](bool hiding) {
        // The root's children are watched only while something hides on sight: their making, moving and
        // restacking would wake the worker too.
        p->unframed.clear();
        p->madeWindows.clear();
        p->framedWindows.clear();
        p->askedAsFramed.clear();
        if (p->broken)
            return;
        XSelectInput(p->display, p->root, PropertyChangeMask | (hiding ? SubstructureNotifyMask : 0));
        XFlush(p->display);
        p->readEvents();
    });
}

bool X11Workspace::activate(const RunningApplication& application)
{
    if (d->broken)
        return false;
    const QList<WindowState> windows = d->windowsOf(application);
    if (windows.isEmpty())
        return false;
    Private* p = d.get();
    d->onThread([p, windows] {
        if (p->broken)
            return;
        // Every window comes back; the first one, asked last, ends up in front.
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = Window(it->window);
            event.xclient.message_type = p->atoms[netActiveWindow];
            event.xclient.format = 32;
            event.xclient.data.l[0] = 2; // on the user's behalf, like a pager: not refused as focus stealing
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(p->display, p->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        }
        XFlush(p->display);
    });
    return true;
}

bool X11Workspace::terminate(const RunningApplication& application)
{
    if (d->broken)
        return false;
    const QList<WindowState> windows = d->windowsOf(application);
    if (windows.isEmpty())
        return false;
    Private* p = d.get();
    d->onThread([p, identifier = application.identifier, windows] { p->closeWindows(identifier, windows); });
    return true;
}

} // namespace tarnwick::platform
