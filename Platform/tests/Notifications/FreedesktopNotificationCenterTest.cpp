/*
 * Drives the notification center with a clock and timers moved by hand and a poster that records
 * what it is given. Time passes only through advance(), and a timer fires only through fireAll(),
 * so a test needs both to make a request due. The clock, timers, poster and store path belong to
 * the fixture and outlast a single center, so opening another center in the same test plays the
 * part of a restart.
 */
#include "Platform/Notifications/FreedesktopNotificationCenter.h"

#include "Platform/testing/FakeNotificationCenter.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::platform;
using namespace tarnwick::test;
using tarnwick::platform::testing::RecordingNotificationPoster;

namespace {

class FreedesktopNotificationCenterTest : public TempDirTest
{
protected:
    // The center gets references to the fixture's objects, so it must not outlive the fixture.
    // Another call gives a new center over the same file.
    std::unique_ptr<FreedesktopNotificationCenter> open()
    {
        return std::make_unique<FreedesktopNotificationCenter>(*poster, *clock, *timers, storePath());
    }

    QString storePath() const { return path(QStringLiteral("data/pending-notifications.json")); }

    static NotificationRequest request(QString id, std::chrono::milliseconds delay)
    {
        return { std::move(id), QStringLiteral("Session complete"), QStringLiteral("Social is open again."),
            true, delay };
    }

    static QStringList identifiers(const QList<PendingNotification>& pending)
    {
        QStringList ids;
        for (const auto& p : pending)
            ids.append(p.request.identifier);
        return ids;
    }

    std::shared_ptr<ManualClock> clock
        = std::make_shared<ManualClock>(QDateTime(QDate(2027, 1, 15), QTime(10, 0), Qt::UTC));
    std::shared_ptr<ManualTimerFactory> timers = std::make_shared<ManualTimerFactory>();
    std::shared_ptr<RecordingNotificationPoster> poster = std::make_shared<RecordingNotificationPoster>();
};

} // namespace

TEST_F(FreedesktopNotificationCenterTest, PostsARequestAtItsTime)
{
    auto center = open();
    center->add(request(QStringLiteral("session-complete-A"), std::chrono::minutes(25)));
    ASSERT_EQ(timers->timers().size(), 1);
    // The timer counts in milliseconds, 25 * 60 * 1000 = 1500000, while advance() below takes
    // seconds.
    EXPECT_EQ(timers->timers().front()->interval(), 25 * 60 * 1000);

    // 1499 of 1500 seconds. A timer that fires early must not post: the center has to ask the
    // clock, and keep the request for the next firing.
    clock->advance(25 * 60 - 1);
    timers->fireAll(); // early: nothing is due yet
    EXPECT_TRUE(poster->posted.isEmpty());

    clock->advance(1);
    timers->fireAll();
    ASSERT_EQ(poster->posted.size(), 1);
    EXPECT_EQ(poster->posted.front().identifier, QStringLiteral("session-complete-A"));
    EXPECT_TRUE(run(center->pendingRequests()).isEmpty());
    // With nothing left to wait for, the timer has to stand still.
    EXPECT_FALSE(timers->timers().front()->isActive());
}

TEST_F(FreedesktopNotificationCenterTest, PendingRequestsSurviveARestart)
{
    {
        // This center is gone at the end of the block, so what the next one lists can come only
        // from the file.
        auto center = open();
        center->add(request(QStringLiteral("session-complete-A"), std::chrono::minutes(25)));
        center->add(request(QStringLiteral("other"), std::chrono::minutes(5)));
        center->add(request(QStringLiteral("session-complete-A"), std::chrono::minutes(45))); // replaces
        // Removing an identifier that was not added is harmless. Three adds, one a replacement,
        // less one removal leave a single request.
        center->removePending({ QStringLiteral("other"), QStringLiteral("unknown") });
    }
    auto reopened = open();
    const auto pending = run(reopened->pendingRequests());
    EXPECT_EQ(run(reopened->pendingRequests()), pending); // listing leaves the requests pending
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(
        pending.front().request, request(QStringLiteral("session-complete-A"), std::chrono::minutes(45)));
    // The clock has not moved, so the time is that of the replacement, 2700 seconds from now, not
    // the 1500 of the first add.
    EXPECT_EQ(pending.front().fireTime, clock->now().addSecs(45 * 60));
    EXPECT_EQ(run(reopened->authorizationStatus()), NotificationAuthorization::authorized);
}

TEST_F(FreedesktopNotificationCenterTest, ARequestDueWhileClosedIsPostedAtStart)
{
    // The temporary center is destroyed at the end of this statement, so none is open while the
    // time runs past.
    open()->add(request(QStringLiteral("session-complete-A"), std::chrono::minutes(25)));
    // 10800 seconds, well past the 1500 at which the request was due.
    clock->advance(3 * 60 * 60);
    auto reopened = open();
    timers->fireAll();
    EXPECT_EQ(poster->posted.size(), 1);
    EXPECT_TRUE(run(reopened->pendingRequests()).isEmpty());
}

TEST_F(FreedesktopNotificationCenterTest, ADamagedFileIsKeptAsideNotOverwritten)
{
    QDir().mkpath(path(QStringLiteral("data")));
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Valid JSON, but the identifier is a number where a string belongs, so the damage shows only
    // when the entries are read.
    file.write("{\"version\":1,\"requests\":[{\"identifier\":7}]}");
    file.close();

    auto center = open();
    EXPECT_TRUE(run(center->pendingRequests()).isEmpty());
    // Adding writes the store, which would destroy the damaged content had it not been moved aside
    // first.
    center->add(request(QStringLiteral("session-complete-B"), std::chrono::minutes(15)));

    const QStringList aside = QDir(path(QStringLiteral("data"))).entryList({ QStringLiteral("*.corrupt-*") });
    ASSERT_EQ(aside.size(), 1);
    QFile kept(path(QStringLiteral("data/")) + aside.front());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{\"version\":1,\"requests\":[{\"identifier\":7}]}"));
    // The first center is still open here, so the request must have reached the file when it was
    // added, not at closing.
    EXPECT_EQ(
        identifiers(run(open()->pendingRequests())), QStringList { QStringLiteral("session-complete-B") });
}
