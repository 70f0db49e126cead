// How long a blocked native Wayland window stays shown: from the commit that maps it to the moment the
// compositor minimises it, on our own headless wlroots compositor (sway 1.7 ignores minimise
// requests), timed by the compositor itself. The floor is a client that asks to be minimised in the
// same flush as it maps its window: no workspace can have it minimised sooner than the compositor
// carries out that request. The workspace hides on its own thread; it is measured also while the main
// thread is busy as with an animating panel. Prints the ratio to the floor at the end.
#include "BusyMainThread.h"
#include "Platform/Workspace/Wayland/WlrToplevelWorkspace.h"
#include "Platform/testing/WlrTestCompositor.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace tarnwick::platform {
namespace {

constexpr int kWindows = 30;
constexpr int kWaylandGiveUpMs = 5000;

WlrTestCompositor* g_compositor = nullptr;
QString g_entryFolder;

struct Spread
{
    double median = 0;
    double p90 = 0;
};
std::optional<Spread> g_floor;
std::optional<Spread> g_byWorkspace;
std::optional<Spread> g_byWorkspaceBusy;

// Shows one window of this app id and answers the compositor's report of its minimising, or nothing
// when it did not come in time. The window is closed again before the next one.
std::optional<WlrTestCompositor::Event> showAndWaitUntilMinimised(const QString& appId, bool minimiseSelf)
{
    WlrTestCompositor& compositor = *g_compositor;
    const QString minimised = QStringLiteral("minimised");
    const QString closed = QStringLiteral("closed");
    const int minimisedBefore = compositor.count(minimised, appId);
    const int closedBefore = compositor.count(closed, appId);
    QProcess* client = compositor.launchClient(appId, minimiseSelf);
    if (!client)
        return std::nullopt;
    std::optional<WlrTestCompositor::Event> report;
    if (test::waitUntil(
            [&] { return compositor.count(minimised, appId) > minimisedBefore; }, kWaylandGiveUpMs))
        report = compositor.last(minimised, appId);
    client->terminate();
    client->waitForFinished(kWaylandGiveUpMs);
    test::waitUntil([&] { return compositor.count(closed, appId) > closedBefore; }, kWaylandGiveUpMs);
    return report;
}

Spread spreadOf(std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    return { micros[micros.size() / 2], micros[micros.size() * 9 / 10] };
}

void measure(benchmark::State& state, const QString& appId, bool minimiseSelf, std::optional<Spread>& result,
    bool busyMainThread = false)
{
    std::vector<double> micros;
    int missed = 0;
    long long mostFrames = 0;
    const BusyMainThread busy(busyMainThread);
    for (auto _ : state) {
        const std::optional<WlrTestCompositor::Event> report = showAndWaitUntilMinimised(appId, minimiseSelf);
        if (report) {
            const qint64 us = report->number(QStringLiteral("after_map_us"));
            state.SetIterationTime(double(us) / 1e6);
            micros.push_back(double(us));
            mostFrames = std::max<long long>(mostFrames, report->number(QStringLiteral("frames")));
        } else {
            state.SetIterationTime(kWaylandGiveUpMs / 1000.0);
            ++missed;
        }
    }
    if (micros.empty()) {
        state.SkipWithError("no window was minimised in time");
        return;
    }
    result = spreadOf(std::move(micros));
    state.counters["median_us"] = result->median;
    state.counters["p90_us"] = result->p90;
    state.counters["most_frames_shown"] = double(mostFrames);
    state.counters["missed"] = missed;
}

// The compositor's own time: the client asks to be minimised as it maps its window.
void BM_AppearedToMinimisedBySelf(benchmark::State& state)
{
    measure(state, QStringLiteral("tarnwick-bench-self"), true, g_floor);
}

void workspaceHidesOnSight(benchmark::State& state, bool busy, std::optional<Spread>& result)
{
    const std::unique_ptr<WlrToplevelWorkspace> workspace
        = WlrToplevelWorkspace::open({ g_compositor->socketPath(), { g_entryFolder }, {} });
    workspace->setHideOnSight([](const RunningApplication& application) {
        return application.identifier == QStringLiteral("Blocked");
    });
    measure(state, QStringLiteral("tarnwick-bench-blocked"), false, result, busy);
}

void BM_AppearedToMinimisedByWorkspace(benchmark::State& state)
{
    workspaceHidesOnSight(state, false, g_byWorkspace);
}

void BM_AppearedToMinimisedByWorkspaceWhileMainThreadBusy(benchmark::State& state)
{
    workspaceHidesOnSight(state, true, g_byWorkspaceBusy);
}

void printRatio(const char* name, const std::optional<Spread>& measured)
{
    if (!measured || !g_floor || g_floor->median <= 0 || g_floor->p90 <= 0)
        return;
    std::printf("%s: median %.0f us (%.1fx the floor's %.0f us), p90 %.0f us (%.1fx the floor's %.0f us); "
                "one frame at 60 Hz is %lld us\n",
        name, measured->median, measured->median / g_floor->median, g_floor->median, measured->p90,
        measured->p90 / g_floor->p90, g_floor->p90,
        static_cast<long long>(WlrTestCompositor::frameMicroseconds));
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
    WlrTestCompositor compositor;
    const WlrTestCompositor::Availability availability
        = home.isValid() ? compositor.start() : WlrTestCompositor::Availability::unavailable;
    if (availability != WlrTestCompositor::Availability::ready) {
        std::printf("WaylandWindowHideBench skipped: %s\n", qPrintable(compositor.message()));
        return 0;
    }
    g_compositor = &compositor;
    // A desktop entry for the blocked app id, so the workspace names it as it names installed programs.
    g_entryFolder = home.filePath(QStringLiteral("applications"));
    QDir().mkpath(g_entryFolder);
    QFile entry(g_entryFolder + QStringLiteral("/Blocked.desktop"));
    if (!entry.open(QIODevice::WriteOnly)
        || entry.write(
               "[Desktop Entry]\nType=Application\nName=Blocked\nStartupWMClass=tarnwick-bench-blocked\n"
               "Exec=true\n")
            < 0) {
        std::printf("WaylandWindowHideBench skipped: cannot write a desktop entry\n");
        return 0;
    }
    entry.close();

    const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
        { "BM_AppearedToMinimisedBySelf", BM_AppearedToMinimisedBySelf },
        { "BM_AppearedToMinimisedByWorkspace", BM_AppearedToMinimisedByWorkspace },
        { "BM_AppearedToMinimisedByWorkspaceWhileMainThreadBusy",
            BM_AppearedToMinimisedByWorkspaceWhileMainThreadBusy },
    };
    for (const auto& [name, function] : benchmarks)
        benchmark::RegisterBenchmark(name, function)
            ->UseManualTime()
            ->Iterations(kWindows)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio("Appeared to minimised by the workspace", g_byWorkspace);
    printRatio("... while the main thread is busy", g_byWorkspaceBusy);
    return 0;
}
