/*
 * Checks how the goal-end notification of a session is requested, skipped and withdrawn, using a
 * fake notification center that keeps its pending requests and removals. The fixture joins the
 * notifier to a manual clock and to a settings file in the test's temporary directory. A request's
 * delay is worked out from the session's start, its goal and the clock, and its identifier from
 * the session id, which is what lets it be replaced or cancelled later.
 */
#include "TarnwickApp/Sessions/SessionNotifier.h"

#include "Platform/testing/FakeNotificationCenter.h"
#include "TarnwickApp/Sessions/SessionSettings.h"
#include "TarnwickApp/tests/Sessions/SessionHarness.h"
#include "TestSupport/TestSupport.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using platform::testing::FakeNotificationCenter;

namespace {

class SessionNotifierTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        settings = std::make_shared<Settings>(path(QStringLiteral("settings.ini")));
        notifier = std::make_unique<SessionNotifier>(*center, *settings, *clock);
    }

    LockSession session(std::optional<int> goal) const
    {
        LockSession s;
        s.id = QUuid::createUuid();
        // The placeholder-like text must reach the notification unchanged; filling in the name and
        // then a further argument in a second step would replace the %2.
        s.groupName = QStringLiteral("Social %2");
        s.startTime = clock->now();
        s.goalMinutes = goal;
        return s;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(at(10, 0));
    std::unique_ptr<FakeNotificationCenter> center = std::make_unique<FakeNotificationCenter>();
    std::shared_ptr<Settings> settings;
    std::unique_ptr<SessionNotifier> notifier;
};

} // namespace

TEST_F(SessionNotifierTest, SchedulesTheGoalEndUnderAnUpperCaseIdentifier)
{
    const LockSession s = session(25);
    notifier->scheduleCompletion(s);
    notifier->scheduleCompletion(s); // the same identifier replaces the request

    ASSERT_EQ(center->pending.size(), 1);
    const auto& request = center->pending.front().request;
    // QUuid writes its hex digits in lower case, so the expected identifier has to be converted.
    const QString id = s.id.toString(QUuid::WithoutBraces).toUpper();
    EXPECT_EQ(request.identifier, QStringLiteral("session-complete-") + id);
    // The session starts at the clock's current time, so the whole goal is still ahead: 25 minutes
    // are 1,500 seconds.
    EXPECT_EQ(request.delay, std::chrono::seconds(1500));
    EXPECT_EQ(request.title, QStringLiteral("Session complete"));
    EXPECT_EQ(request.body, QStringLiteral("Social %2 is open again."));
    EXPECT_TRUE(request.playsDefaultSound);
}

TEST_F(SessionNotifierTest, SkipsWhatWouldNeverFireOrIsSwitchedOff)
{
    notifier->scheduleCompletion(session(std::nullopt));
    LockSession past = session(15);
    // Started 15 minutes ago with a goal of 15, so the end is exactly now and no delay is left.
    past.startTime = clock->now().addSecs(-15 * 60);
    notifier->scheduleCompletion(past);
    EXPECT_EQ(center->addCount, 0);

    settings->set(SessionSettings::sessionCompleteNotification, false);
    // The same kind of session is scheduled in the test above, so here the switch alone holds it
    // back.
    notifier->scheduleCompletion(session(25));
    EXPECT_EQ(center->addCount, 0);
}

TEST_F(SessionNotifierTest, TheSwitchReadsMissingOrUnreadableValuesAsOn)
{
    struct Case
    {
        const char* label;
        // Without a value the key is absent from the file, which is not the same as a stored
        // false.
        std::optional<QVariant> stored;
        bool expected;
    };
    const Case cases[] = {
        { "missing", std::nullopt, true },
        { "text that is no Boolean", QVariant(QStringLiteral("sometimes")), true },
        { "off", QVariant(false), false },
        { "on", QVariant(true), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString key = QString::fromUtf8(SessionSettings::sessionCompleteNotification.name);
        // Clears what the previous case stored, or the missing case would depend on the order of
        // the rows.
        settings->remove(key);
        if (c.stored)
            settings->setValue(key, *c.stored);
        // Writes the value out before the second settings object opens the same file.
        settings->sync();
        // A fresh reader of the file sees what a later run of the program would.
        Settings reread(path(QStringLiteral("settings.ini")));
        EXPECT_EQ(SessionNotifier(*center, reread, *clock).isEnabled(), c.expected);
    }
}

TEST_F(SessionNotifierTest, CancelsOnlyItsOwnRequests)
{
    const LockSession first = session(25);
    const LockSession second = session(45);
    notifier->scheduleCompletion(first);
    notifier->scheduleCompletion(second);
    // Its identifier lacks the session prefix, so it stands for a request made by another part of
    // the program.
    center->add({ QStringLiteral("calendar-reminder"), QStringLiteral("Meeting"), QString(), true,
        std::chrono::minutes(5) });

    notifier->cancel(first);
    EXPECT_EQ(center->removals.last(), QStringList { SessionNotifier::identifier(first.id) });
    // The second session's request and the calendar reminder are left.
    EXPECT_EQ(center->pending.size(), 2);

    run(notifier->cancelAllPending());
    EXPECT_EQ(center->pendingIdentifiers(), QStringList { QStringLiteral("calendar-reminder") });

    run(notifier->cancelAllPending()); // asks even with nothing of its own pending
    EXPECT_EQ(center->removals.last(), QStringList());
}

TEST_F(SessionNotifierTest, NeedsAuthorizationOnlyWhileUndecided)
{
    center->authorization = platform::NotificationAuthorization::notDetermined;
    EXPECT_TRUE(run(notifier->needsAuthorization()));
    // A denial is a decision too, so the user is not asked again.
    center->authorization = platform::NotificationAuthorization::denied;
    EXPECT_FALSE(run(notifier->needsAuthorization()));
    center->authorization = platform::NotificationAuthorization::authorized;
    EXPECT_FALSE(run(notifier->needsAuthorization()));
}
