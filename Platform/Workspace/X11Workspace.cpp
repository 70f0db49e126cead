#include "Platform/Workspace/X11Workspace.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTimer>

#include "Platform/DesktopEntries/DesktopEntryFiles.h"
#include "Platform/PlatformError.h"
#include "Platform/PlatformLog.h"
#include "Platform/Workspace/DesktopEntryIndex.h"
#include "Platform/Workspace/WindowTracker.h"

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

// Xlib last: its macros (None, Bool, Status ...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarnwick::platform {

namespace {

constexpr long kIconicState = 3;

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

enum AtomIndex {
    netClientList,
    netActiveWindow,
    netWmPid,
    netWmWindowType,
    netWmWindowTypeNormal,
    netWmState,
    netWmStateHidden,
    wmState,
    netCloseWindow,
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
    struct stat info {};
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
    std::unique_ptr<WindowTracker> tracker;
    QList<Window> order;
    QHash<Window, WindowState> windows;
    bool clientListDirty = false;
    bool activeDirty = false;
    QSet<Window> dirtyWindows;

    QList<unsigned long> readLongs(Window window, Atom property, bool* present = nullptr) const
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        QList<unsigned long> values;
        if (present)
            *present = false;
        const int status = XGetWindowProperty(display, window, property, 0, 1 << 16, False, AnyPropertyType,
                                              &actualType, &format, &count, &after, &data);
        if (status == Success && format == 32 && data) {
            // Format-32 data arrives as an array of long, whatever its size.
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.reserve(qsizetype(count));
            for (unsigned long i = 0; i < count; ++i)
                values << longs[i];
            if (present)
                *present = true;
        }
        if (data)
            XFree(data);
        return values;
    }

    QByteArray readText(Window window, Atom property) const
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        QByteArray text;
        if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &actualType,
                               &format, &count, &after, &data)
                == Success
            && format == 8 && data)
            text = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count));
        if (data)
            XFree(data);
        return text;
    }

    WindowState readWindow(Window window) const
    {
        WindowState state;
        state.window = window;
        const QList<unsigned long> pid = readLongs(window, atoms[netWmPid]);
        // A process id from another machine names some unrelated local process.
        const QByteArray machine = readText(window, XA_WM_CLIENT_MACHINE);
        const bool local = machine.isEmpty() || QString::fromLocal8Bit(machine) == hostName;
        if (!pid.isEmpty() && local && pid.first() > 0 && pid.first() < 0x7fffffffUL)
            state.processId = qint32(pid.first());
        XClassHint hint {nullptr, nullptr};
        if (XGetClassHint(display, window, &hint)) {
            state.wmInstance = QString::fromLocal8Bit(hint.res_name);
            state.wmClass = QString::fromLocal8Bit(hint.res_class);
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        const QList<unsigned long> types = readLongs(window, atoms[netWmWindowType]);
        state.isNormal = types.isEmpty() || types.first() == atoms[netWmWindowTypeNormal];
        const QList<unsigned long> netState = readLongs(window, atoms[netWmState]);
        const QList<unsigned long> icccmState = readLongs(window, atoms[wmState]);
        state.isHidden = netState.contains(atoms[netWmStateHidden])
            || (!icccmState.isEmpty() && icccmState.first() == kIconicState);
        return state;
    }

    QList<Window> readClientList() const
    {
        QList<Window> list;
        for (unsigned long id : readLongs(root, atoms[netClientList]))
            list << Window(id);
        return list;
    }

    std::optional<quint64> readActiveWindow() const
    {
        const QList<unsigned long> active = readLongs(root, atoms[netActiveWindow]);
        if (active.isEmpty() || active.first() == 0)
            return std::nullopt;
        return quint64(active.first());
    }

    void watchNewWindows(const QList<Window>& list)
    {
        for (Window window : list) {
            if (windows.contains(window))
                continue;
            // Select first, so no change between reading and selecting is lost.
            XSelectInput(display, window, PropertyChangeMask);
            windows.insert(window, readWindow(window));
        }
        const QSet<Window> current(list.cbegin(), list.cend());
        for (auto it = windows.begin(); it != windows.end();) {
            if (current.contains(it.key()))
                ++it;
            else
                it = windows.erase(it);
        }
        order = list;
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
            return {options.ownIdentifier, QCoreApplication::applicationName()};
        const QString executable = window.processId > 0
            ? QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(window.processId))
            : QString();
        index->refreshIfChanged();
        if (const auto entry = index->match(window.wmInstance, window.wmClass, executable))
            return {entry->id, entry->name.isEmpty() ? window.wmClass : entry->name};
        QString name = window.wmClass;
        if (name.isEmpty() && window.processId > 0) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(window.processId));
            if (comm.open(QIODevice::ReadOnly))
                name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        }
        return {fallbackIdentifier(window.wmClass, executable), name};
    }
};

std::unique_ptr<X11Workspace> X11Workspace::open(X11WorkspaceOptions options)
{
    XSetErrorHandler(ignoreXError);
    XSetIOErrorHandler(quietIoError);
    const QByteArray name = options.displayName.toLocal8Bit();
    Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display) {
        const QString shown = options.displayName.isEmpty() ? qEnvironmentVariable("DISPLAY") : options.displayName;
        throw PlatformUnavailableError(QStringLiteral("workspace"),
                                       shown.isEmpty()
                                           ? QStringLiteral("no X display is set (DISPLAY is empty)")
                                           : QStringLiteral("cannot open the X display \"%1\"").arg(shown));
    }
    auto d = std::make_unique<Private>();
    d->options = std::move(options);
    d->display = display;
    d->screen = DefaultScreen(display);
    d->root = RootWindow(display, d->screen);
    d->hostName = QSysInfo::machineHostName();
    XSetIOErrorExitHandler(display, markBroken, &d->broken);
    XInternAtoms(display, const_cast<char**>(kAtomNames), atomCount, False, d->atoms);
    d->index = std::make_unique<DesktopEntryIndex>(d->options.applicationFolders.isEmpty()
                                                       ? applicationFolders()
                                                       : d->options.applicationFolders);
    return std::unique_ptr<X11Workspace>(new X11Workspace(std::move(d)));
}

X11Workspace::X11Workspace(std::unique_ptr<Private> priv)
    : d(std::move(priv))
{
    Private* p = d.get();
    d->tracker = std::make_unique<WindowTracker>([p](const WindowState& window) { return p->resolve(window); },
                                                 processAlive);
    XSelectInput(d->display, d->root, PropertyChangeMask);
    d->watchNewWindows(d->readClientList());
    d->tracker->reset(d->windowStates(), d->readActiveWindow());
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
    if (d->broken)
        return;
    WindowTracker::Changes changes;
    auto append = [&changes](const WindowTracker::Changes& more) {
        changes.launched << more.launched;
        changes.activated << more.activated;
        changes.unhidden << more.unhidden;
    };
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
                       || property.atom == XA_WM_CLASS) {
                d->dirtyWindows.insert(property.window);
            }
        }
        if (d->broken)
            break;
        bool windowsChanged = false;
        if (std::exchange(d->clientListDirty, false)) {
            d->watchNewWindows(d->readClientList());
            windowsChanged = true;
        }
        for (Window window : std::exchange(d->dirtyWindows, {})) {
            auto it = d->windows.find(window);
            if (it == d->windows.end())
                continue;
            const WindowState state = d->readWindow(window);
            if (state != *it) {
                *it = state;
                windowsChanged = true;
            }
        }
        if (windowsChanged)
            append(d->tracker->update(d->windowStates()));
        if (std::exchange(d->activeDirty, false))
            append(d->tracker->setActiveWindow(d->readActiveWindow()));
    }
    if (d->broken) {
        qCWarning(lcPlatform) << "The X connection was lost; the workspace stops watching.";
        d->notifier->setEnabled(false);
    }
    QPointer<X11Workspace> self(this);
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
    for (const WindowState& window : d->tracker->windowsOf(application.handle)) {
        if (!window.isHidden && XIconifyWindow(d->display, Window(window.window), d->screen))
            asked = true;
    }
    XFlush(d->display);
    return asked;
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

    // The process of the windows we closed, when it is the user's own and not this one, is told to quit
    // too unless the windows' closing ended it.
    const qint32 pid = windows.isEmpty() ? 0 : windows.first().processId;
    const bool signalable = pid > 1 && pid != qint32(::getpid()) && processAlive(pid) && ownedByUser(pid);
    if (signalable) {
        const QByteArray started = processStartTime(pid);
        QTimer::singleShot(d->options.terminateGraceMs, this, [pid, started] {
            if (!started.isEmpty() && processStartTime(pid) == started)
                ::kill(pid_t(pid), SIGTERM);
        });
    }
    return !windows.isEmpty();
}

} // namespace tarnwick::platform
