/*
 * Tests how applications are hidden as soon as they are seen, and how a slow first look at the
 * running applications is handled. The hiding goes in two steps: hideOnSight runs on the worker's
 * thread, hides what the rule names and marks it hidden in the changes; receive then runs on the
 * main thread, checks the rule again, keeps or undoes the hiding and emits the signals.
 * WorkspaceLook holds the latest state for callers and waits a bounded time for the first one; if
 * that comes too late, its contents are told through the worker as if they had just happened.
 * FakeWorkspace stands in for the owner whose signals the tests record.
 */
#include "Platform/Workspace/WorkspaceWorker.h"

#include "Platform/Workspace/WorkspaceLook.h"
#include "Platform/testing/FakeWorkspace.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <thread>

using namespace tarnwick::platform;
using namespace std::chrono_literals;

namespace {

// Leaves the process id unset: these tests tell applications apart by identifier and handle only.
RunningApplication sighted(const QString& identifier, quint64 handle, bool hidden = false)
{
    RunningApplication application;
    application.identifier = identifier;
    application.handle = handle;
    application.isRegular = true;
    application.isHidden = hidden;
    return application;
}

// The identifier is captured by value because the rule is kept by the worker and outlives this
// call.
Workspace::HideRule ruleNaming(const QString& identifier)
{
    return
        [identifier](const RunningApplication& application) { return application.identifier == identifier; };
}

const QString kBlocked = QStringLiteral("org.example.Blocked");
const QString kAllowed = QStringLiteral("org.example.Allowed");

// Runs the work on the worker, after what was posted before, and waits for it.
void onWorker(WorkspaceWorker& worker, const std::function<void()>& work)
{
    // Blocks until the work is done, so the work may capture the caller's locals by reference.
    // Calling it from the worker's own thread would deadlock.
    QMetaObject::invokeMethod(worker.context(), work, Qt::BlockingQueuedConnection);
}

// One round of changes with the rule on or off, and what hideOnSight must return, ask for and
// write back into the changes.
struct SightCase
{
    const char* name;
    WorkspaceChanges changes;
    bool ruled;
    // The windows each handle has to hide.
    QHash<quint64, QList<quint64>> windows;
    // Handles of the applications reported as hidden. Shorter than asked when an application the
    // rule names had no window to hide.
    QList<quint64> hiddenHandles;
    // Asked to hide, in order.
    QList<quint64> asked;
    // Whether each entry of launched, unhidden, activated is told as hidden afterwards.
    QList<bool> toldHidden;
};

class HideOnSightRule : public ::testing::TestWithParam<SightCase>
{
};

TEST_P(HideOnSightRule, HidesWhatTheRuleNamesOnceAndTellsItHidden)
{
    const SightCase& c = GetParam();
    FakeWorkspace owner;
    WorkspaceWorker worker(owner, QStringLiteral("test worker"));
    if (c.ruled)
        worker.setHideOnSight(ruleNaming(kBlocked));
    // A copy, because hideOnSight marks the entries it hides in place and the parameter is const.
    WorkspaceChanges changes = c.changes;
    QList<HiddenOnSight> hidden;
    QList<quint64> asked;
    onWorker(worker, [&] {
        // The callback plays the part that hides an application's windows and returns which ones
        // it hid. Recording each call shows whether the worker asks for applications it should
        // leave alone.
        hidden = worker.hideOnSight(changes, [&](const RunningApplication& application) {
            asked << application.handle;
            return c.windows.value(application.handle);
        });
    });

    QList<quint64> hiddenHandles;
    for (const HiddenOnSight& done : std::as_const(hidden)) {
        hiddenHandles << done.application.handle;
        EXPECT_EQ(done.windows, c.windows.value(done.application.handle));
    }
    EXPECT_EQ(hiddenHandles, c.hiddenHandles);
    EXPECT_EQ(asked, c.asked);
    QList<bool> toldHidden;
    // The three lists are read one after the other into a single list, in the order the expected
    // values are written in.
    for (const auto* list : { &changes.launched, &changes.unhidden, &changes.activated }) {
        for (const RunningApplication& application : *list)
            toldHidden << application.isHidden;
    }
    EXPECT_EQ(toldHidden, c.toldHidden);
}

// The changes are written as launched, unhidden, activated. In the case seen twice, handle 1 is
// both launched and activated: it is asked for once and returned once, yet both entries must read
// hidden, hence { 1 }, { 1 } and { true, true }. In the last case handle 1 is asked for, has no
// windows, and so is neither returned nor marked hidden.
INSTANTIATE_TEST_SUITE_P(Cases, HideOnSightRule,
    ::testing::Values(SightCase { "NoRuleHidesNothing", { { sighted(kBlocked, 1) }, {}, {} }, false,
                          { { 1, { 10 } } }, {}, {}, { false } },
        SightCase { "ALaunchedApplicationTheRuleNames",
            { { sighted(kBlocked, 1), sighted(kAllowed, 2) }, {}, {} }, true,
            { { 1, { 10, 11 } }, { 2, { 20 } } }, { 1 }, { 1 }, { true, false } },
        SightCase { "AnUnhiddenOrActivatedOneToo", { {}, { sighted(kBlocked, 1) }, { sighted(kBlocked, 3) } },
            true, { { 1, { 10 } }, { 3, { 30 } } }, { 1, 3 }, { 1, 3 }, { true, true } },
        SightCase { "OneAlreadyHiddenIsLeftAlone", { { sighted(kBlocked, 1, true) }, {}, {} }, true,
            { { 1, { 10 } } }, {}, {}, { true } },
        SightCase { "OneSeenTwiceInARoundIsHiddenOnceAndToldHiddenEachTime",
            { { sighted(kBlocked, 1) }, {}, { sighted(kBlocked, 1) } }, true, { { 1, { 10 } } }, { 1 }, { 1 },
            { true, true } },
        SightCase { "OneWithNothingToHideIsToldAsItIs", { { sighted(kBlocked, 1) }, {}, {} }, true, {}, {},
            { 1 }, { false } }),
    [](const ::testing::TestParamInfo<SightCase>& info) { return std::string(info.param.name); });

TEST(WorkspaceWorker, KeepsWhatTheRuleStillNamesShowsAgainWhatItNoLongerNamesThenTellsInOrder)
{
    struct Case
    {
        bool ruleStillHolds;
        QList<quint64> kept;
        QList<quint64> shownAgain;
    };
    // Both runs receive the same windows, 10 and 11, already hidden. With the rule still set they
    // are kept as hidden by request; with an empty rule they go to the callback that shows them
    // again.
    for (const Case& c : { Case { true, { 10, 11 }, {} }, Case { false, {}, { 10, 11 } } }) {
        SCOPED_TRACE(c.ruleStillHolds);
        FakeWorkspace owner;
        WorkspaceWorker worker(owner, QStringLiteral("test worker"));
        // The rule hid the application on the worker; by the time the main thread hears of it the
        // session may have ended.
        worker.setHideOnSight(c.ruleStillHolds ? ruleNaming(kBlocked) : Workspace::HideRule {});
        QSignalSpy hiddenChanged(&owner, &Workspace::hiddenWindowsChanged);
        QStringList told;
        QObject::connect(&owner, &Workspace::applicationLaunched,
            [&](const RunningApplication& app) { told << u"launched " + app.identifier; });
        QObject::connect(&owner, &Workspace::applicationUnhidden,
            [&](const RunningApplication& app) { told << u"unhidden " + app.identifier; });
        QObject::connect(&owner, &Workspace::applicationActivated,
            [&](const RunningApplication& app) { told << u"activated " + app.identifier; });
        QList<quint64> shownAgain;

        // The launched entry is already marked hidden, as hideOnSight leaves it, while the other
        // two belong to an application the rule does not name.
        const WorkspaceChanges changes { { sighted(kBlocked, 1, true) }, { sighted(kAllowed, 2) },
            { sighted(kAllowed, 2) } };
        // Called straight from the test's thread, which plays the main thread, so the signals have
        // been delivered when it returns.
        worker.receive(changes, { HiddenOnSight { sighted(kBlocked, 1), { 10, 11 } } },
            [&](const QList<quint64>& windows) { shownAgain << windows; });

        // Sorted because only the contents matter here, not the order in which the worker holds
        // them.
        QList<quint64> kept(worker.hiddenByRequest().cbegin(), worker.hiddenByRequest().cend());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(shownAgain, c.shownAgain);
        // Two windows were kept but the signal comes once for the whole round, and not at all when
        // nothing is kept.
        EXPECT_EQ(hiddenChanged.count(), c.kept.isEmpty() ? 0 : 1);
        // The same three signals in the same order in both runs: undoing the hiding does not
        // swallow the launch.
        EXPECT_EQ(told,
            QStringList({ u"launched " + kBlocked, u"unhidden " + kAllowed, u"activated " + kAllowed }));
    }
}

// The smallest state a WorkspaceLook can hold here: the applications and the one in front.
struct TestLook
{
    QList<RunningApplication> applications;
    std::optional<RunningApplication> frontmost;
};

TEST(WorkspaceLook, AFirstLookThatDoesNotComeInTimeIsAnsweredEmptyAndToldWhenItComes)
{
    FakeWorkspace owner;
    WorkspaceWorker worker(owner, QStringLiteral("test worker"));
    QStringList told;
    QObject::connect(&owner, &Workspace::applicationLaunched,
        [&](const RunningApplication& app) { told << u"launched " + app.identifier; });
    QObject::connect(&owner, &Workspace::applicationActivated,
        [&](const RunningApplication& app) { told << u"activated " + app.identifier; });
    // A worker that has not answered: the bound has passed as soon as it is asked.
    WorkspaceLook<TestLook> look(0ms);

    // Has to come before deliverFirstLook: it is this empty answer that makes the first look late,
    // and so something to be told.
    EXPECT_TRUE(look.current().applications.isEmpty());
    EXPECT_FALSE(look.current().frontmost);

    // The answer comes after all: what already ran is told as just seen, so a blocker still hides it.
    look.deliverFirstLook({ { sighted(kBlocked, 1), sighted(kAllowed, 2) }, sighted(kAllowed, 2) });
    // firstLookArrived turns the late look into changes, with each application as launched and the
    // frontmost as activated, and tell emits them through the owner.
    worker.tell(look.firstLookArrived());
    EXPECT_EQ(
        told, QStringList({ u"launched " + kBlocked, u"launched " + kAllowed, u"activated " + kAllowed }));
    // Once the first look is in, current answers from it, although earlier calls were answered
    // empty.
    EXPECT_EQ(look.current().applications.size(), 2);

    // Later rounds replace it.
    look.update({ { sighted(kAllowed, 2) }, std::nullopt });
    EXPECT_EQ(look.current().applications.size(), 1);
    EXPECT_FALSE(look.current().frontmost);
}

TEST(WorkspaceLook, AFirstLookThatComesInTimeIsWaitedForAndNotToldAgain)
{
    struct Case
    {
        const char* name;
        bool askedBeforeItCame;
    };
    for (const Case& c : { Case { "asked before", true }, Case { "asked after", false } }) {
        SCOPED_TRACE(c.name);
        // A bound no run reaches: the test ends only through the answer.
        WorkspaceLook<TestLook> look(24h);
        // The thread below reads this by reference, so it must be joined before the loop body
        // ends.
        const TestLook first { { sighted(kAllowed, 2) }, sighted(kAllowed, 2) };
        std::thread answering;
        if (c.askedBeforeItCame)
            answering = std::thread([&] { look.deliverFirstLook(first); });
        else
            look.deliverFirstLook(first);

        // With the answer still on its way, this call blocks until the other thread delivers it;
        // with the answer already there, it returns at once. Both must give the same result.
        EXPECT_EQ(look.current().applications.size(), 1);
        // Only the first case starts a thread. Destroying a thread that is still joinable would
        // end the whole program.
        if (answering.joinable())
            answering.join();
        // The caller already had these applications from current, so there is nothing left to
        // announce.
        EXPECT_TRUE(look.firstLookArrived().isEmpty()) << "what the caller saw is told again as launched";
    }
}

} // namespace
