/*
 * Drives the popups that end a running session, and the texts that go with them, against a
 * SampleWorld. The popup tests build a view model from a session value plus the world's session
 * service and view manager, act on it, and read the result back from the model's state, the shown
 * popup or the recent sessions. The session handed to a model is a snapshot, so it can outlive the
 * session it was taken from. Emergency exit tests steer the outcome through h.exits, which has to
 * be set before the load or confirm it should affect. The SessionTexts tests need no world and
 * pass hand-built values.
 */
#include "TarnwickApp/Sessions/SessionError.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/tests/SessionsScreens/SessionsScreensSamples.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using Outcome = LockSession::Outcome;
using Phase = EmergencyExitViewModel::Phase;

namespace {

// A null pointer gives an empty text, so a popup that carries no error fails the comparison
// instead of being dereferenced.
QString errorText(const std::exception_ptr& error)
{
    return error ? asAppDetailedError(error)->message() : QString();
}

} // namespace

TEST(EndSessionConfirm, TextsAndOutcomeFollowTheSessionGoal)
{
    struct Case
    {
        std::optional<int> goal;
        QString title;
        bool destructive;
        Outcome outcome;
    };
    // Without a goal there is nothing to cut short, so ending is a plain unlock. With a 45 minute
    // goal the same step asks about ending early, is marked destructive and records a different
    // outcome.
    const Case cases[] = {
        { std::nullopt, QStringLiteral("Unlock Social %2?"), false, Outcome::unlocked },
        { 45, QStringLiteral("End Social %2 early?"), true, Outcome::endedEarly },
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps the count of recent sessions at one.
        SampleWorld h;
        // A name with a placeholder in it stays as typed.
        const LockSession session = start(h, c.goal, false, QStringLiteral("Social %2"));
        h.viewManager.present(SessionsPopups::endSessionConfirm(session));
        EndSessionConfirmViewModel model(session, h.sessions, h.viewManager);
        EXPECT_EQ(model.title(), c.title);
        EXPECT_EQ(model.isConfirmDestructive(), c.destructive);

        // Ten minutes is well short of the 45 minute goal, so the second case really ends early.
        // It is also above the five minutes under which the ended subtitle says a session isn't
        // saved.
        pass(h, 10 * 60);
        model.confirm();
        QCoreApplication::processEvents(); // the popup closes from the event loop
        EXPECT_FALSE(h.viewManager.currentPopup());
        // Has to stop the test on failure, because front() on an empty list is undefined.
        ASSERT_EQ(h.sessions.recentSessions().size(), 1);
        EXPECT_EQ(h.sessions.recentSessions().front().outcome, c.outcome);
    }
}

TEST(EndSessionConfirm, ABuiltInGroupShowsItsTranslatedName)
{
    SampleWorld h;
    // No session is started here: the title is worked out from the value given to the model.
    LockSession session;
    session.groupId = PresetAppGroup::essentials().id;
    // Differs from the preset's name on purpose, so the expected title can only come from the
    // group id.
    session.groupName = QStringLiteral("Whatever was stored");
    EndSessionConfirmViewModel model(session, h.sessions, h.viewManager);
    EXPECT_EQ(model.title(), QStringLiteral("Unlock %1?").arg(PresetAppGroup::essentials().localizedName()));
}

TEST(EndSessionConfirm, KeepGoingClosesAndShowsTheNextWaitingPopup)
{
    SampleWorld h;
    const LockSession session = start(h, 45);
    h.viewManager.present(SessionsPopups::endSessionConfirm(session));
    // Presented while the confirm popup is up, so it waits behind it and appears once cancel() has
    // closed that one.
    h.viewManager.present(SessionsPopups::notificationAuth());
    EndSessionConfirmViewModel model(session, h.sessions, h.viewManager);
    model.cancel();
    EXPECT_EQ(shownPopup(h), SessionsPopups::Id::notificationAuth);
    EXPECT_TRUE(h.sessions.activeSession());
}

TEST(EndSessionConfirm, ARefusalShowsTheErrorPopupAndTheSessionRuns)
{
    struct Case
    {
        const char* label;
        bool strict;
        bool endedMeanwhile;
    };
    // Both cases end in the same refusal: a strict session can't be ended this way, and a finished
    // one is no longer there to end.
    const Case cases[] = { { "strict", true, false }, { "no session any more", false, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SampleWorld h;
        const LockSession session = start(h, 45, c.strict);
        if (c.endedMeanwhile) {
            // Reaches the 45 minute goal exactly, and the tick ends the session. The model below
            // still gets the old snapshot, as a popup left open would.
            pass(h, 45 * 60);
        }
        h.viewManager.present(SessionsPopups::endSessionConfirm(session));
        EndSessionConfirmViewModel model(session, h.sessions, h.viewManager);
        model.confirm();
        // shownPopup() lets a pending transition run first, so it must come before currentPopup()
        // is read and dereferenced.
        ASSERT_EQ(shownPopup(h), AppPopup::errorSheetRoute);
        EXPECT_EQ(errorText(h.viewManager.currentPopup()->error()),
            QStringLiteral("This session can't be ended yet."));
        // Only the strict session is still active; in the other case it had ended before the
        // confirm.
        EXPECT_EQ(h.sessions.activeSession().has_value(), !c.endedMeanwhile);
    }
}

TEST(EmergencyExit, ReadsTheCountThenSpendsAnExit)
{
    SampleWorld h;
    const LockSession session = start(h, 60, true);
    // Read by load(), not by the constructor, which is why the model still reports loading after
    // it is built.
    h.exits.answer = { 3, false };
    EmergencyExitViewModel model(session, h.sessions, h.viewManager, h.hub);
    EXPECT_EQ(model.state().phase, Phase::loading);

    run(model.load());
    EXPECT_EQ(model.state().phase, Phase::ready);
    EXPECT_EQ(model.remainingText(), QStringLiteral("3/3 left this month"));
    EXPECT_FALSE(model.isConfirmDisabled());
    EXPECT_EQ(h.analytics.lastEvent(QStringLiteral("emergency_exit_opened"))
                  .value(QStringLiteral("uses_remaining")),
        AnalyticsValue(3));
    EXPECT_TRUE(model.subtitle().startsWith(QStringLiteral("Social is a strict session")));

    pass(h, 10 * 60);
    // Taken after load() has reported the opening, so any further event sent by confirm() would
    // raise the count.
    const int opened = int(h.analytics.eventNames().count(QStringLiteral("emergency_exit_opened")));
    run(model.confirm());
    // Success doesn't move the model back to ready; the phase stays at exiting.
    EXPECT_EQ(model.state().phase, Phase::exiting) << "the ended popup takes this one's place";
    ASSERT_EQ(h.sessions.recentSessions().size(), 1);
    EXPECT_EQ(h.sessions.recentSessions().front().outcome, Outcome::emergency);
    EXPECT_EQ(h.analytics.eventNames().count(QStringLiteral("emergency_exit_opened")), opened)
        << "never on confirm";
}

TEST(EmergencyExit, CountsAtOrBelowZeroDisableTheExitAndAboveTheAllowanceShowAsTheyAre)
{
    // With 0 left the exit is disabled. 4 is more than the allowance of 3 and is shown as "4/3",
    // not cut down to "3/3".
    const std::pair<int, bool> cases[] = { { 0, true }, { 4, false } };
    for (const auto& [remaining, disabled] : cases) {
        SampleWorld h;
        const LockSession session = start(h, 60, true);
        h.exits.answer = { remaining, false };
        EmergencyExitViewModel model(session, h.sessions, h.viewManager, h.hub);
        run(model.load());
        EXPECT_EQ(model.remainingText(), QStringLiteral("%1/3 left this month").arg(remaining));
        EXPECT_EQ(model.isConfirmDisabled(), disabled);
        // A confirm that reaches the model anyway spends nothing when none are left.
        run(model.confirm());
        // With 0 left, confirm() leaves the phase at ready and the session running. With 4 left,
        // it goes to exiting and the session ends.
        EXPECT_EQ(model.state().phase, disabled ? Phase::ready : Phase::exiting);
        EXPECT_EQ(h.sessions.activeSession().has_value(), disabled);
    }
}

TEST(EmergencyExit, FailuresAreShownWithTheErrorsOwnWords)
{
    SampleWorld h;
    const LockSession session = start(h, 60, true);
    // Makes the next request fail, here the reading of the count; the message expected below is
    // the one this error carries.
    h.exits.failure = std::make_exception_ptr(SessionError::noEmergencyExitsLeft());
    EmergencyExitViewModel model(session, h.sessions, h.viewManager, h.hub);

    run(model.load());
    EXPECT_EQ(model.state().phase, Phase::failed);
    EXPECT_EQ(model.errorMessage(), QStringLiteral("You've used all your emergency exits this month."));
    // The read failed, so there is no count to attach to the event.
    EXPECT_FALSE(h.analytics.lastEvent(QStringLiteral("emergency_exit_opened"))
                     .contains(QStringLiteral("uses_remaining")));

    h.exits.failure = nullptr;
    run(model.load()); // Try Again reads the count again
    EXPECT_EQ(model.state().phase, Phase::ready);

    // Now the spending fails instead of the reading. The session must stay active, since it may
    // end only once an exit has been spent.
    h.exits.failure = std::make_exception_ptr(SessionError::noEmergencyExitsLeft());
    run(model.confirm());
    EXPECT_EQ(model.state().phase, Phase::failed);
    EXPECT_TRUE(h.sessions.activeSession());
}

TEST(EmergencyExit, CloseShowsTheNextPopupAndALateAnswerIsDropped)
{
    SampleWorld h;
    const LockSession session = start(h, 60, true);
    h.viewManager.present(SessionsPopups::emergencyExit(session));
    h.viewManager.present(SessionsPopups::notificationAuth());
    EmergencyExitViewModel model(session, h.sessions, h.viewManager, h.hub);
    run(model.load());
    // Set after load() so the count is read normally and only the answer to the confirm is held
    // back.
    h.exits.hold = true;
    h.exits.failure = std::make_exception_ptr(SessionError::noEmergencyExitsLeft());
    // The task is kept rather than run to its end, so that close() falls between the confirm and
    // its answer. Opening the gate releases the failure, and run() then finishes the task.
    auto spending = model.confirm();
    model.close();
    h.exits.gate.open();
    run(std::move(spending));
    // Had the late failure been applied, the phase would be failed, as in the test above.
    EXPECT_EQ(model.state().phase, Phase::exiting) << "the failure came after the popup closed";
    EXPECT_EQ(shownPopup(h), SessionsPopups::Id::notificationAuth);
}

TEST(SessionTexts, GroupSummaries)
{
    struct Case
    {
        AppGroupBlockingType type;
        bool websites;
        QString expected;
    };
    // Block counts what is locked, while allow counts what stays open. Websites enter either
    // sentence only when the flag is set.
    const Case cases[] = {
        { AppGroupBlockingType::block, false, QStringLiteral("Blocks 4 apps") },
        { AppGroupBlockingType::block, true, QStringLiteral("Blocks 4 apps and 3 websites") },
        { AppGroupBlockingType::allow, false, QStringLiteral("Blocks every app except 4") },
        { AppGroupBlockingType::allow, true,
            QStringLiteral("Blocks everything except 4 apps and 3 websites") },
    };
    for (const Case& c : cases) {
        AppGroup group = namedGroup(QStringLiteral("G"));
        group.blockType = c.type;
        // Four entries of the same app: the summary goes by the length of the list.
        group.apps = QList<GroupApp>(4, GroupApp { QStringLiteral("a"), QStringLiteral("A") });
        group.websites
            = { QStringLiteral("a.example"), QStringLiteral("b.example"), QStringLiteral("c.example") };
        // The three websites are in the group in every case, so the cases without the flag show
        // that a filled list alone isn't mentioned.
        group.blocksWebsites = c.websites;
        EXPECT_EQ(SessionTexts::appGroupSummary(group), c.expected);
    }
}

TEST(SessionTexts, EndedTitlesAndSubtitles)
{
    struct Case
    {
        std::optional<Outcome> outcome;
        int minutes;
        bool discarded;
        QString title;
        QString subtitle;
    };
    // Durations drop the part that is zero: 125 minutes read "2h 5m" and 60 read "1h". A discarded
    // session gets the history note instead of its length. An emergency exit and a missing outcome
    // share the title for ending early.
    const Case cases[] = {
        { Outcome::completed, 45, false, QStringLiteral("Session complete"),
            QStringLiteral("Social was locked for 45m.") },
        { Outcome::unlocked, 125, false, QStringLiteral("Unlocked"),
            QStringLiteral("Social was locked for 2h 5m.") },
        { Outcome::endedEarly, 3, true, QStringLiteral("Session ended early"),
            QStringLiteral("It was under 5 minutes, so it isn't saved to your history.") },
        { Outcome::emergency, 60, false, QStringLiteral("Session ended early"),
            QStringLiteral("Social was locked for 1h.") },
        { std::nullopt, 60, false, QStringLiteral("Session ended early"),
            QStringLiteral("Social was locked for 1h.") },
    };
    for (const Case& c : cases) {
        LockSession session;
        session.groupName = QStringLiteral("Social");
        session.startTime = at(9, 0);
        session.endTime = at(9, 0).addSecs(c.minutes * 60);
        session.outcome = c.outcome;
        session.isDiscarded = c.discarded;
        EXPECT_EQ(SessionTexts::endedTitle(c.outcome).resolve(), c.title);
        // The end time decides the length, not the current time passed here: the first case reads
        // 45m, although three hours lie between 9:00 and 12:00.
        EXPECT_EQ(SessionTexts::endedSubtitle(session, at(12, 0)), c.subtitle);
    }
}
