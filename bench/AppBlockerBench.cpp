/*
 * Measures how long AppBlocker takes to judge and to sweep a simulated desktop of 60 running
 * applications. Both benchmarks use the same rules and the same list of identifiers, over a fake
 * workspace with a manual clock and manual timers, so a timer fires only when the benchmark says
 * so. Each is run twice, once with the listed apps blocked and once in allow mode.
 */
#include "Platform/testing/FakeWorkspace.h"
#include "TarnwickApp/Blocking/AppBlocker.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace tarnwick {
namespace {

using platform::FakeWorkspace;
using platform::RunningApplication;

constexpr int kListed = 50;
constexpr int kAllowed = 20;
constexpr int kRunning = 60;

QString listedID(int i)
{
    return QStringLiteral("com.example.distraction%1").arg(i);
}
QString allowedID(int i)
{
    return QStringLiteral("org.example.tool%1").arg(i);
}
QString otherID(int i)
{
    return QStringLiteral("net.example.other%1").arg(i);
}

AppBlocker::Rules rules(AppGroupBlockingType blockType)
{
    AppBlocker::Rules rules;
    rules.blockType = blockType;
    for (int i = 0; i < kListed; ++i)
        rules.listedBundleIDs.insert(listedID(i));
    for (int i = 0; i < kAllowed; ++i)
        rules.allowedBundleIDs.insert(allowedID(i));
    rules.extraBlockedBundleIDs = { QStringLiteral("org.example.UnscriptableBrowser") };
    return rules;
}

// What a busy desktop runs: some listed apps, some always-allowed, parts of the desktop itself and
// programs no list names.
QStringList runningIDs()
{
    QStringList ids;
    // Every third listed app, numbers 0 to 42; the highest stays below kListed, so all 15 are in
    // the rules' set.
    for (int i = 0; i < 15; ++i)
        ids << listedID(i * 3);
    for (int i = 0; i < 5; ++i)
        ids << allowedID(i);
    // Adds at most ten, since 20 are in already. A shorter list does no harm: the next loop runs
    // until the size is reached, so the total stays at 60.
    for (const QString& id : AppBlocker::neverBlockedBundleIDs()) {
        if (ids.size() == 30)
            break;
        ids << id;
    }
    for (int i = 0; ids.size() < kRunning; ++i)
        ids << otherID(i);
    return ids;
}

AppGroupBlockingType blockTypeArg(const benchmark::State& state)
{
    return state.range(0) == 0 ? AppGroupBlockingType::block : AppGroupBlockingType::allow;
}

// The decision for each of 60 running applications.
void BM_IsBlocked(benchmark::State& state)
{
    FakeWorkspace workspace;
    ManualTimerFactory timers;
    ManualClock clock;
    AppBlocker blocker(workspace, timers, clock);
    blocker.setRules(rules(blockTypeArg(state)));
    const QStringList ids = runningIDs();
    for (auto _ : state) {
        for (const QString& id : ids)
            benchmark::DoNotOptimize(blocker.isBlocked(id));
    }
    // One iteration makes 60 decisions, so the reported rate is per application and not per pass.
    state.SetItemsProcessed(int64_t(state.iterations()) * ids.size());
}
BENCHMARK(BM_IsBlocked)->ArgName("allow")->Arg(0)->Arg(1);

// One timer-driven sweep over 60 running applications, the blocked ones already hidden by an earlier
// sweep, as it runs a few seconds after each request and every few minutes through a session.
void BM_Sweep(benchmark::State& state)
{
    FakeWorkspace workspace;
    qint32 pid = 1000;
    for (const QString& id : runningIDs()) {
        RunningApplication app;
        app.identifier = id;
        app.localizedName = id.section(u'.', -1);
        // Counting up before use gives 1001 to 1060, so each application has its own process id
        // and a matching handle.
        app.processId = ++pid;
        app.handle = quint64(pid);
        app.isRegular = true;
        workspace.applications << app;
    }
    ManualTimerFactory timers;
    ManualClock clock;
    AppBlocker blocker(workspace, timers, clock);
    blocker.setRules(rules(blockTypeArg(state)));
    blocker.start();
    // Fired before the timed loop, so that the cost of the first hides stays out of the figure.
    timers.fireAll();
    if (workspace.hideRequests.isEmpty()) {
        state.SkipWithError("the first sweep hid nothing");
        return;
    }
    const qsizetype hidden = workspace.hideRequests.size();
    for (auto _ : state)
        timers.fireAll();
    // A grown count means the loop timed fresh hides as well, so the result is rejected.
    if (workspace.hideRequests.size() != hidden)
        state.SkipWithError("later sweeps hid again");
    state.counters["blocked"] = double(hidden);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRunning);
}
BENCHMARK(BM_Sweep)->ArgName("allow")->Arg(0)->Arg(1);

} // namespace
} // namespace tarnwick
