/*
 * Exercises the model behind the popup that starts a session. The tests set up a SampleWorld,
 * usually load groups into it, build the model over it with startModel, make choices through the
 * setters and then read the outcome from the model's state, the active session and the view
 * manager. Closing the popup needs a turn of the event loop and the notification offer needs a
 * timer to fire, so the tests that look at those run events, or fire the timer, first. Refused
 * starts are checked from both sides: what the model shows and what the world still holds.
 */
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Sessions/SessionError.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/tests/SessionsScreens/SessionsScreensSamples.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using Length = StartSessionViewModel::Length;

namespace {

// Counts whole pieces, not UTF-16 units: an "e" with a combining accent repeated 30 times is 60
// units long. Zero times gives an empty string.
QString repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(StartSessionViewModel, OffersTheSelectableGroupsAndStartsWithTheFirst)
{
    SampleWorld h;
    // Work is passed first but with the larger number, so Games coming out ahead of it shows that
    // the list is sorted and does not keep the order given here.
    h.setGroups({ namedGroup(QStringLiteral("Work"), 2), namedGroup(QStringLiteral("Games"), 1) });
    auto model = startModel(h);

    const auto& state = model->state();
    QStringList names;
    for (const AppGroup& group : state.groups)
        names << group.name;
    // Essentials (an allow list always blocks something), not the empty Distractions, then by creation.
    EXPECT_EQ(names,
        (QStringList { PresetAppGroup::essentials().name, QStringLiteral("Games"), QStringLiteral("Work") }));
    // The first group in the list is preselected, which is why the model can start at once without
    // a call to selectGroup().
    EXPECT_EQ(state.selectedGroupId, PresetAppGroup::essentials().id);
    EXPECT_EQ(state.length, Length::timed);
    EXPECT_EQ(state.goalMinutes, 45);
    EXPECT_FALSE(state.isStrict);
    EXPECT_FALSE(state.error);
    EXPECT_TRUE(model->canStart());
    // The button text is built from the default goal, so it moves together with the 45 checked
    // above.
    EXPECT_EQ(model->startButtonText(), QStringLiteral("Lock for 45m"));
}

TEST(StartSessionViewModel, WithoutGroupsNothingIsSelectedAndStartDoesNothing)
{
    SampleWorld h; // nothing loaded: no group at all
    auto model = startModel(h);
    EXPECT_FALSE(model->state().selectedGroupId);
    EXPECT_FALSE(model->canStart());
    // Called although canStart() is false: the model has to refuse by itself and not rely on a
    // disabled button. The refusal is silent, with no session and no error.
    model->start();
    EXPECT_FALSE(h.sessions.activeSession());
    EXPECT_FALSE(model->state().error);
}

TEST(StartSessionViewModel, CanStartFollowsTheGroupAndTheLength)
{
    // One visible character made of two UTF-16 units. Thirty of them are 60 units, so a limit
    // counted in units would wrongly refuse the "30 characters" row.
    const QString accented = QStringLiteral("e\u0301");
    struct Case
    {
        const char* label;
        QString name;
        bool somethingToBlock;
        Length length;
        int goal;
        bool expected;
    };
    const QString ok = QStringLiteral("Social");
    // The rows sit on the edges: 30 characters pass and 31 fail, and 15 and 1,380 minutes are the
    // two ends of the goal range. A group with nothing to block stops both lengths.
    const Case cases[] = {
        { "30 characters", repeated(accented, 30), true, Length::timed, 45, true },
        { "31 characters", repeated(accented, 31), true, Length::timed, 45, false },
        { "nothing to block", ok, false, Length::timed, 45, false },
        { "15 minutes", ok, true, Length::timed, 15, true },
        { "1,380 minutes", ok, true, Length::timed, 1380, true },
        { "until unlocked", ok, true, Length::untilUnlocked, 45, true },
        { "until unlocked, nothing to block", ok, false, Length::untilUnlocked, 45, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SampleWorld h;
        AppGroup group = namedGroup(c.name);
        // Apps and websites are both cleared, because either one would still leave the group
        // something to block.
        if (!c.somethingToBlock) {
            group.apps.clear();
            group.blocksWebsites = false;
        }
        // Stored as the store may hold it, past the editor's checks.
        h.setGroups({ group });
        auto model = startModel(h);
        // Needed because the list starts with a preset group selected, not with the one under
        // test.
        model->selectGroup(group.id);
        model->setLength(c.length);
        model->setGoalMinutes(c.goal);
        // Makes sure that a false canStart() comes from the group's name or content and not from
        // an empty selection.
        ASSERT_TRUE(model->selectedGroup());
        EXPECT_EQ(model->canStart(), c.expected);
    }
}

TEST(StartSessionViewModel, StartSendsTheChoiceAndOpensTheSessionsPage)
{
    // expectedGoal is empty for a session that runs until unlocked: the 25 minutes set below must
    // not reach the session.
    struct Case
    {
        const char* label;
        Length length;
        bool strict;
        std::optional<int> expectedGoal;
        bool expectedStrict;
    };
    const Case cases[] = {
        { "timed strict", Length::timed, true, 25, true },
        { "until unlocked drops a strict choice", Length::untilUnlocked, true, std::nullopt, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SampleWorld h;
        const AppGroup work = namedGroup(QStringLiteral("Work"));
        h.setGroups({ work });
        // Presented so that there is a popup for start() to close; without it the check for no
        // popup would prove nothing.
        h.viewManager.present(SessionsPopups::startSession());
        auto model = startModel(h);
        model->selectGroup(work.id);
        model->setGoalMinutes(25);
        // Strict is chosen before the length, so in the second case a choice already made has to
        // be dropped.
        model->setStrict(c.strict);
        model->setLength(c.length);
        model->start();

        ASSERT_TRUE(h.sessions.activeSession());
        EXPECT_EQ(h.sessions.activeSession()->groupId, work.id);
        EXPECT_EQ(h.sessions.activeSession()->goalMinutes, c.expectedGoal);
        EXPECT_EQ(h.sessions.activeSession()->isStrict, c.expectedStrict);
        // A session started by hand carries no schedule.
        EXPECT_FALSE(h.sessions.activeSession()->scheduleId);
        QCoreApplication::processEvents(); // the popup closes from the event loop
        EXPECT_FALSE(h.viewManager.currentPopup());
        EXPECT_EQ(h.viewManager.currentPage(), sessionsPageId);
    }
}

TEST(StartSessionViewModel, ARefusalStaysInThePopupWithEveryChoiceKept)
{
    SampleWorld h;
    h.setGroups({ namedGroup(QStringLiteral("Work")) });
    // The session already running is what makes the start below fail.
    start(h, 60); // from the tray window, say
    h.viewManager.present(SessionsPopups::startSession());
    auto model = startModel(h);
    // Differs from the default of 45, so a reset of the choices would show.
    model->setGoalMinutes(90);
    // Created after the goal was changed, so the one signal counted below belongs to the refused
    // start.
    QSignalSpy changed(model.get(), &StartSessionViewModel::stateChanged);

    model->start();

    EXPECT_EQ(model->errorMessage(), QStringLiteral("A session is already running."));
    EXPECT_EQ(model->state().goalMinutes, 90);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(h.viewManager.currentPopup());
    EXPECT_EQ(h.viewManager.currentPopup()->route(), SessionsPopups::Id::startSession);
    // A successful start would have moved to the sessions page; a refused one leaves the page
    // alone.
    EXPECT_EQ(h.viewManager.currentPage(), AppPage::home);
}

TEST(StartSessionViewModel, AGroupDeletedElsewhereIsNoLongerSelected)
{
    SampleWorld h;
    const AppGroup work = namedGroup(QStringLiteral("Work"));
    h.setGroups({ work });
    auto model = startModel(h);
    model->selectGroup(work.id);
    ASSERT_TRUE(model->canStart());

    // Removed from the store behind the model's back. The model has to notice by itself, and no
    // other group takes the place of the deleted one, so start() does nothing.
    h.appGroups.remove(work);

    EXPECT_FALSE(model->selectedGroup());
    EXPECT_FALSE(model->canStart());
    model->start();
    EXPECT_FALSE(h.sessions.activeSession());
}

TEST(StartSessionViewModel, TheGoalStaysWithinItsRange)
{
    SampleWorld h;
    auto model = startModel(h);
    // Values outside 15 to 1,380 are pulled to the nearest end, not refused: 10 becomes 15 and
    // 2000 becomes 1380.
    model->setGoalMinutes(10);
    EXPECT_EQ(model->state().goalMinutes, 15);
    model->setGoalMinutes(2000);
    EXPECT_EQ(model->state().goalMinutes, 1380);
    QSignalSpy changed(model.get(), &StartSessionViewModel::stateChanged);
    // The goal is already 1380, so setting it again must not emit a change.
    model->setGoalMinutes(1380);
    EXPECT_EQ(changed.count(), 0);
}

TEST(StartSessionViewModel, ATimedStartOffersNotificationsAfterAPauseBehindTheShownPopup)
{
    struct Case
    {
        const char* label;
        Length length;
        // The offer needs both a timed session and a permission that is still undecided; the
        // second and third rows each break one of the two.
        platform::NotificationAuthorization authorization;
        bool offered;
    };
    using A = platform::NotificationAuthorization;
    const Case cases[] = {
        { "timed, undecided", Length::timed, A::notDetermined, true },
        { "timed, already allowed", Length::timed, A::authorized, false },
        { "until unlocked", Length::untilUnlocked, A::notDetermined, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SampleWorld h;
        h.notifications.authorization = c.authorization;
        h.setGroups({ namedGroup(QStringLiteral("Work")) });
        {
            auto model = startModel(h);
            model->setLength(c.length);
            model->start();
        } // the popup, and its model, are gone by the time the offer comes
        processEvents();
        EXPECT_FALSE(h.viewManager.currentPopup()) << "never at once";
        // Puts another popup on screen first, so that the offer has something to wait behind. It
        // reads the active session, so the start above must have succeeded in each case.
        h.viewManager.present(SessionsPopups::sessionEnded(*h.sessions.activeSession()));
        // Fires just the timers with the offer's delay, in place of waiting for real time to pass.
        for (ManualRepeatingTimer* timer : h.navigationTimers.timers()) {
            if (timer->interval() == StartSessionViewModel::notificationOfferDelayMs)
                timer->fire();
        }
        processEvents();
        const auto& waiting = h.viewManager.popupStack();
        const bool queued = std::any_of(waiting.begin(), waiting.end(),
            [](const AppPopup& popup) { return popup.route() == SessionsPopups::Id::notificationAuth; });
        EXPECT_EQ(queued, c.offered);
        // The offer may join the stack but must not push the shown popup aside.
        EXPECT_EQ(h.viewManager.currentPopup()->route(), SessionsPopups::Id::sessionEnded)
            << "it waits its turn";
    }
}

TEST(StartSessionViewModel, CreateGroupClosesThePopupAndOpensTheEditorForANewGroup)
{
    SampleWorld h;
    h.viewManager.present(SessionsPopups::startSession());
    auto model = startModel(h);
    model->createGroup();
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(h.viewManager.currentPopup());
    EXPECT_EQ(h.viewManager.currentPage(), appGroupsPageId);
    // Asserted because the next line dereferences the editor. An editor without a group is one for
    // a new group.
    ASSERT_TRUE(currentAppGroupEditor(h.viewManager));
    EXPECT_FALSE(currentAppGroupEditor(h.viewManager)->group);
}
