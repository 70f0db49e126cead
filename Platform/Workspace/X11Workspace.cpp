#include "Platform/Workspace/X11Workspace.h"

#include "Platform/Browser/Browsers.h"
#include "Platform/DesktopEntries/DesktopEntryFiles.h"
#include "Platform/PlatformError.h"
#include "Platform/PlatformLog.h"
#include "Platform/Workspace/DesktopEntryIndex.h"
#include "Platform/Workspace/WindowTracker.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdlib>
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
    *static_cast<bool*>(data) = true;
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
    X11WorkspaceOptions options;
    Display* display = nullptr;
    Window root = 0;
    int screen = 0;
    bool broken = false;
    Atom atoms[atomCount] = {};
    QString hostName;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<DesktopEntryIndex> index;
    std::shared_ptr<const ProcessFacts> processFacts;
    std::unique_ptr<WindowTracker> tracker;
    QList<Window> order;
    QHash<Window, WindowState> windows;
    bool clientListDirty = false;
    bool activeDirty = false;
    QSet<Window> dirtyWindows;
    // The windows hide() minimised, until they are restored.
    QSet<Window> hiddenByRequest;
    xcb_connection_t* xcb = nullptr;
    // Desktop-entry answers by window instance, class and executable; emptied when the entries change.
    QHash<QString, WindowTracker::Details> resolved;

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
        for (const WindowRequest& request : std::as_const(requests))
            windows.insert(request.window, answer(request));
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
            return { options.ownIdentifier, QCoreApplication::applicationName() };
        const QString executable = window.processId > 0
            ? QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(window.processId))
            : QString();
        if (index->refreshIfChanged())
            resolved.clear();
        // The same program is named the same way until the desktop entries change.
        const QString key = window.wmInstance + u'\n' + window.wmClass + u'\n' + executable;
        if (const auto cached = resolved.constFind(key); cached != resolved.cend())
            return *cached;
        if (const auto entry = index->match(window.wmInstance, window.wmClass, executable)) {
            const WindowTracker::Details details { entry->id,
                entry->name.isEmpty() ? window.wmClass : entry->name };
            resolved.insert(key, details);
            return details;
        }
        // Named from the process when the window has no class; that name is not the program's own.
        QString name = window.wmClass;
        if (name.isEmpty() && window.processId > 0) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(window.processId));
            if (comm.open(QIODevice::ReadOnly))
                name = QString::fromLocal8Bit(comm.readAll()).trimmed();
            return { fallbackIdentifier(window.wmClass, executable), name };
        }
        const WindowTracker::Details details { fallbackIdentifier(window.wmClass, executable), name };
        resolved.insert(key, details);
        return details;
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
    XSetIOErrorExitHandler(display, markBroken, &d->broken);
    XInternAtoms(display, const_cast<char**>(kAtomNames), atomCount, False, d->atoms);
    if (!d->options.processFacts)
        d->options.processFacts = std::make_shared<ProcProcessFacts>();
    d->processFacts = d->options.processFacts;
    d->index = std::make_unique<DesktopEntryIndex>(
        d->options.applicationFolders.isEmpty() ? applicationFolders() : d->options.applicationFolders);
    return std::unique_ptr<X11Workspace>(new X11Workspace(std::move(d)));
}

X11Workspace::X11Workspace(std::unique_ptr<Private> priv)
    : d(std::move(priv))
{
    Private* p = d.get();
    d->tracker = std::make_unique<WindowTracker>(
        [p](const WindowState& window) { return p->resolve(window); }, processAlive);
    XSelectInput(d->display, d->root, PropertyChangeMask);
    const xcb_get_property_cookie_t clientList = d->ask(d->root, d->atoms[netClientList]);
    const xcb_get_property_cookie_t active = d->ask(d->root, d->atoms[netActiveWindow], 1);
    d->watchNewWindows(Private::clientListOf(d->xcb, clientList));
    d->tracker->reset(d->windowStates(), Private::activeWindowOf(d->xcb, active));
    d->notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(d->display), QSocketNotifier::Read);
    connect(d->notifier.get(), &QSocketNotifier::activated, this, &X11Workspace::readEvents);
    XFlush(d->display);
    // Events read along with the replies above wait in Xlib's queue, where the notifier cannot see them.
    QTimer::singleShot(0, this, &X11Workspace::readEvents);
}

X11Workspace::~X11Workspace()
{
    d->notifier.reset();
    if (d->display && !d->broken)
        XCloseDisplay(d->display);
}

void X11Workspace::readEvents()
{
    QPointer<X11Workspace> self(this);
    // Reading properties may pull further events into Xlib's queue, so go round until it stays empty.
    while (!d->broken && XPending(d->display) > 0) {
        while (!d->broken && XPending(d->display) > 0) {
            XEvent event;
            XNextEvent(d->display, &event);
            if (event.type != PropertyNotify)
                continue;
            const XPropertyEvent& property = event.xproperty;
            if (property.window == d->root) {
                d->clientListDirty |= property.atom == d->atoms[netClientList];
                d->activeDirty |= property.atom == d->atoms[netActiveWindow];
            } else if (property.atom == d->atoms[netWmState] || property.atom == d->atoms[wmState]
                || property.atom == d->atoms[netWmWindowType] || property.atom == d->atoms[netWmPid]
                || property.atom == XA_WM_CLASS || property.atom == d->atoms[netWmName]
                || property.atom == XA_WM_NAME) {
                d->dirtyWindows.insert(property.window);
            }
        }
        if (d->broken)
            break;

        // Everything this round needs is asked at once; only new windows take a second round trip.
        const bool clientListDirty = std::exchange(d->clientListDirty, false);
        const bool activeDirty = std::exchange(d->activeDirty, false);
        const xcb_get_property_cookie_t clientList
            = clientListDirty ? d->ask(d->root, d->atoms[netClientList]) : xcb_get_property_cookie_t {};
        const xcb_get_property_cookie_t active
            = activeDirty ? d->ask(d->root, d->atoms[netActiveWindow], 1) : xcb_get_property_cookie_t {};
        QList<Private::WindowRequest> rereads;
        for (Window window : std::exchange(d->dirtyWindows, {})) {
            if (d->windows.contains(window))
                rereads << d->askWindow(window);
        }

        bool windowsChanged = false;
        for (const Private::WindowRequest& request : std::as_const(rereads)) {
            const WindowState state = d->answer(request);
            auto it = d->windows.find(request.window);
            if (it != d->windows.end() && state != *it) {
                *it = state;
                windowsChanged = true;
            }
        }
        if (clientListDirty)
            windowsChanged |= d->watchNewWindows(Private::clientListOf(d->xcb, clientList));

        WindowTracker::Changes changes;
        if (windowsChanged)
            changes = d->tracker->update(d->windowStates());
        if (activeDirty)
            changes.activated
                << d->tracker->setActiveWindow(Private::activeWindowOf(d->xcb, active)).activated;

        // Told at once, before the queue is drained, so a blocked window is hidden on the first event
        // that makes it known.
        for (const RunningApplication& app : std::as_const(changes.launched)) {
            if (self)
                Q_EMIT applicationLaunched(app);
        }
        for (const RunningApplication& app : std::as_const(changes.unhidden)) {
            if (self)
                Q_EMIT applicationUnhidden(app);
        }
        for (const RunningApplication& app : std::as_const(changes.activated)) {
            if (self)
                Q_EMIT applicationActivated(app);
        }
        if (!self)
            return;
    }
    if (d->broken) {
        qCWarning(lcPlatform) << "The X connection was lost; the workspace stops watching.";
        d->notifier->setEnabled(false);
    }
}

QList<RunningApplication> X11Workspace::runningApplications() const
{
    return d->tracker->applications();
}

std::optional<RunningApplication> X11Workspace::frontmostApplication() const
{
    return d->tracker->frontmost();
}

bool X11Workspace::hide(const RunningApplication& application)
{
    if (d->broken)
        return false;
    bool asked = false;
    const qsizetype before = d->hiddenByRequest.size();
    for (const WindowState& window : d->tracker->windowsOf(application.handle)) {
        if (!window.isHidden && XIconifyWindow(d->display, Window(window.window), d->screen)) {
            asked = true;
            d->hiddenByRequest.insert(Window(window.window));
        }
    }
    XFlush(d->display);
    if (d->hiddenByRequest.size() != before)
        Q_EMIT hiddenWindowsChanged();
    return asked;
}

void X11Workspace::restoreHiddenWindows()
{
    const QSet<Window> hidden = std::exchange(d->hiddenByRequest, {});
    if (!hidden.isEmpty())
        Q_EMIT hiddenWindowsChanged();
    if (d->broken)
        return;
    // Mapping an iconic window asks the window manager to show it again, without raising or focusing
    // it as an activation would; a window already shown ignores it. So no cached state, which may lag
    // behind the window manager, decides.
    for (const Window window : hidden) {
        if (d->windows.contains(window))
            XMapWindow(d->display, window);
    }
    XFlush(d->display);
}

QList<quint64> X11Workspace::hiddenWindows() const
{
    QList<quint64> windows;
    for (const Window window : std::as_const(d->hiddenByRequest))
        windows << quint64(window);
    std::sort(windows.begin(), windows.end());
    return windows;
}

void X11Workspace::adoptHiddenWindows(const QList<quint64>& windows)
{
    const qsizetype before = d->hiddenByRequest.size();
    for (const quint64 window : windows)
        d->hiddenByRequest.insert(Window(window));
    if (d->hiddenByRequest.size() != before)
        Q_EMIT hiddenWindowsChanged();
}

bool X11Workspace::activate(const RunningApplication& application)
{
    if (d->broken)
        return false;
    const QList<WindowState> windows = d->tracker->windowsOf(application.handle);
    // Every window comes back; the first one, asked last, ends up in front.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(it->window);
        event.xclient.message_type = d->atoms[netActiveWindow];
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // on the user's behalf, like a pager: not refused as focus stealing
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(d->display, d->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    XFlush(d->display);
    return !windows.isEmpty();
}

bool X11Workspace::terminate(const RunningApplication& application)
{
    if (d->broken)
        return false;
    const QList<WindowState> windows = d->tracker->windowsOf(application.handle);
    for (const WindowState& window : windows) {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(window.window);
        event.xclient.message_type = d->atoms[netCloseWindow];
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2; // sent on the user's behalf, like a pager
        XSendEvent(d->display, d->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    XFlush(d->display);

    if (windows.isEmpty())
        return false;

    // The process of the windows we closed, when it is the user's own, not this one, and proven to own
    // them (it runs the application's program, or the X server names it for the window's client), is
    // told to quit too unless the windows' closing ended it.
    const qint32 pid = windows.first().processId;
    const std::optional<DesktopEntryIndex::Entry> entry = d->index->entry(application.identifier);
    const bool candidate = pid > 1 && pid != qint32(::getpid()) && processAlive(pid) && ownedByUser(pid);
    const bool signalable = candidate
        && ((entry && processRunsProgram(*d->processFacts, pid, entry->executable))
            || d->serverKnownProcess(Window(windows.first().window)) == pid);
    if (signalable) {
        const QByteArray started = processStartTime(pid);
        QTimer::singleShot(d->options.terminateGraceMs, this, [pid, started] {
            if (!started.isEmpty() && processStartTime(pid) == started)
                ::kill(pid_t(pid), SIGTERM);
        });
        return true;
    }
    // Otherwise the windows that stay open lose their connection to the server, which ends only the
    // client that made them (never this program's own).
    if (pid == qint32(::getpid()))
        return true;
    QList<Window> closed;
    for (const WindowState& window : windows)
        closed << Window(window.window);
    QPointer<X11Workspace> self(this);
    QTimer::singleShot(d->options.terminateGraceMs, this, [self, closed] {
        if (!self)
            return;
        self->readEvents(); // the windows closed since are off the client list
        if (!self || self->d->broken)
            return;
        for (const Window window : closed) {
            if (self->d->windows.contains(window))
                XKillClient(self->d->display, window);
        }
        XFlush(self->d->display);
    });
    return true;
}

} // namespace tarnwick::platform
