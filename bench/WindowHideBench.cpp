// How long a blocked window stays on screen: from the moment a client maps it to the moment the
// window manager reports it iconified, on a private X server (Xvfb) with openbox. The floor is the
// same client iconifying its own window right after mapping it, measured the same way: no
// workspace can hide a window sooner than the window manager carries out an immediate request. The
// workspace hides on its own thread; hiding from the main thread is measured beside it, each also
// while the main thread is busy as with an animating panel.
#include "BusyMainThread.h"
#include "Platform/Workspace/X11Workspace.h"
#include "Platform/testing/XvfbDesktop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <poll.h>
#include <thread>
#include <utility>
#include <vector>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarnwick::platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr long kIconicState = 3;
constexpr int kGiveUpMs = 5000;

QString g_displayName;
QString g_applicationFolder;

// A plain X client of its own, as another program on the desktop would be.
class Client
{
public:
    explicit Client(const QString& displayName)
        : m_display(XOpenDisplay(displayName.toLocal8Bit().constData()))
    {
        if (m_display)
            m_wmState = XInternAtom(m_display, "WM_STATE", False);
    }
    ~Client()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isOpen() const { return m_display != nullptr; }

    // Maps a new top-level window of this class and answers when the window manager has iconified
    // it, or nothing when that did not happen in time.
    std::optional<Clock::duration> mapAndWaitUntilIconified(const char* windowClass, bool iconifyItself)
    {
        const int screen = DefaultScreen(m_display);
        const Window window
            = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), 0, 0, 200, 100, 0, 0, 0);
        XSelectInput(m_display, window, PropertyChangeMask | StructureNotifyMask);
        XClassHint hint { const_cast<char*>(windowClass), const_cast<char*>(windowClass) };
        XSetClassHint(m_display, window, &hint);
        XSync(m_display, False);

        const Clock::time_point mapped = Clock::now();
        XMapWindow(m_display, window);
        if (iconifyItself)
            XIconifyWindow(m_display, window, screen);
        XFlush(m_display);

        // Waited for on this thread alone, so a busy main thread does not delay the reading.
        std::optional<Clock::duration> latency;
        const Clock::time_point giveUp = mapped + std::chrono::milliseconds(kGiveUpMs);
        while (!latency && Clock::now() < giveUp) {
            if (XPending(m_display) == 0) {
                pollfd descriptor { ConnectionNumber(m_display), POLLIN, 0 };
                const auto left
                    = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now());
                ::poll(&descriptor, 1, int(std::max<std::int64_t>(left.count(), 0)));
            }
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == PropertyNotify && event.xproperty.window == window
                    && event.xproperty.atom == m_wmState && !latency && isIconic(window))
                    latency = Clock::now() - mapped;
            }
        }

        XDestroyWindow(m_display, window);
        XSync(m_display, False);
        return latency;
    }

private:
    bool isIconic(Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        bool iconic = false;
        if (XGetWindowProperty(
                m_display, window, m_wmState, 0, 2, False, m_wmState, &type, &format, &count, &after, &data)
                == Success
            && format == 32 && count > 0 && data)
            iconic = reinterpret_cast<const unsigned long*>(data)[0] == kIconicState;
        if (data)
            XFree(data);
        return iconic;
    }

    Display* m_display = nullptr;
    Atom m_wmState = 0;
};

// Lets queued work (the workspace noticing a destroyed window) finish outside the measured time.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

void report(benchmark::State& state, std::vector<double> micros, int missed)
{
    if (micros.empty()) {
        state.SkipWithError("no window was iconified in time");
        return;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    state.counters["missed"] = missed;
}

void measure(benchmark::State& state, Client& client, const char* windowClass, bool iconifyItself,
    bool busyMainThread = false)
{
    std::vector<double> micros;
    int missed = 0;
    const BusyMainThread busy(busyMainThread);
    for (auto _ : state) {
        // The main thread keeps handling its events (and its busy frames) while the client waits.
        std::optional<Clock::duration> latency;
        QEventLoop loop;
        std::thread waiter([&] {
            latency = client.mapAndWaitUntilIconified(windowClass, iconifyItself);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        waiter.join();
        if (latency) {
            const double seconds = std::chrono::duration<double>(*latency).count();
            state.SetIterationTime(seconds);
            micros.push_back(seconds * 1e6);
        } else {
            state.SetIterationTime(kGiveUpMs / 1000.0);
            ++missed;
        }
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    report(state, std::move(micros), missed);
}

// The window manager's own time: the client asks for its window to be iconified as it maps it.
void BM_MappedToIconifiedBySelf(benchmark::State& state)
{
    Client client(g_displayName);
    measure(state, client, "tarnwick-bench-self", true);
}

std::unique_ptr<X11Workspace> openWorkspace()
{
    X11WorkspaceOptions options;
    options.displayName = g_displayName;
    options.applicationFolders = { g_applicationFolder };
    return X11Workspace::open(options);
}

const QString kBlocked = QStringLiteral("tarnwick-bench-blocked");

// The main thread hides every newly launched application of the blocked class when it hears of it.
void mainThreadHides(benchmark::State& state, bool busy)
{
    const std::unique_ptr<X11Workspace> workspace = openWorkspace();
    QObject::connect(workspace.get(), &Workspace::applicationLaunched, workspace.get(),
        [&](const RunningApplication& application) {
            if (application.identifier == kBlocked)
                workspace->hide(application);
        });
    settle();
    Client client(g_displayName);
    measure(state, client, "tarnwick-bench-blocked", false, busy);
}

// The workspace's thread hides them on sight, as it does for the blocker.
void workspaceHidesOnSight(benchmark::State& state, bool busy)
{
    const std::unique_ptr<X11Workspace> workspace = openWorkspace();
    workspace->setHideOnSight(
        [](const RunningApplication& application) { return application.identifier == kBlocked; });
    settle();
    Client client(g_displayName);
    measure(state, client, "tarnwick-bench-blocked", false, busy);
}

void BM_MappedToHiddenByWorkspace(benchmark::State& state)
{
    workspaceHidesOnSight(state, false);
}

void BM_MappedToHiddenByWorkspaceWhileMainThreadBusy(benchmark::State& state)
{
    workspaceHidesOnSight(state, true);
}

void BM_MappedToHiddenByMainThread(benchmark::State& state)
{
    mainThreadHides(state, false);
}

void BM_MappedToHiddenByMainThreadWhileBusy(benchmark::State& state)
{
    mainThreadHides(state, true);
}

} // namespace
} // namespace tarnwick::platform

int main(int argc, char** argv)
{
    using namespace tarnwick::platform;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir home;
    XvfbDesktop desktop(home.path() + QStringLiteral("/home"));
    const XvfbDesktop::Availability availability
        = home.isValid() ? desktop.start() : XvfbDesktop::Availability::unavailable;
    if (availability != XvfbDesktop::Availability::ready) {
        std::printf("WindowHideBench skipped: %s\n", qPrintable(desktop.message()));
        return 0;
    }
    g_displayName = desktop.displayName();
    g_applicationFolder = home.path() + QStringLiteral("/applications");
    // A desktop entry for the blocked class, so the workspace names it as it names installed programs.
    if (!XvfbDesktop::writeTerminalEntry(g_applicationFolder, QStringLiteral("tarnwick-bench-blocked"),
            QStringLiteral("Blocked"), QStringLiteral("tarnwick-bench-blocked"))) {
        std::printf("WindowHideBench skipped: cannot write a desktop entry\n");
        return 0;
    }
    {
        Client probe(g_displayName);
        if (!probe.isOpen()) {
            std::printf("WindowHideBench skipped: cannot open %s\n", qPrintable(g_displayName));
            return 0;
        }
    }

    benchmark::RegisterBenchmark("BM_MappedToIconifiedBySelf", BM_MappedToIconifiedBySelf)
        ->UseManualTime()
        ->Iterations(200)
        ->Unit(benchmark::kMicrosecond);
    const std::pair<const char*, void (*)(benchmark::State&)> hidden[] = {
        { "BM_MappedToHiddenByWorkspace", BM_MappedToHiddenByWorkspace },
        { "BM_MappedToHiddenByWorkspaceWhileMainThreadBusy",
            BM_MappedToHiddenByWorkspaceWhileMainThreadBusy },
        { "BM_MappedToHiddenByMainThread", BM_MappedToHiddenByMainThread },
        { "BM_MappedToHiddenByMainThreadWhileBusy", BM_MappedToHiddenByMainThreadWhileBusy },
    };
    for (const auto& [name, function] : hidden)
        benchmark::RegisterBenchmark(name, function)
            ->UseManualTime()
            ->Iterations(200)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
