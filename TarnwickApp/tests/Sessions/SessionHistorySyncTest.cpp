#include "TarnwickApp/Sessions/SessionHistorySync.h"

#include "BackendClient/testing/BackendStandIn.h"
#include "TarnwickApp/tests/Sessions/SessionHarness.h"
#include "TarnwickCore/Uuid.h"
#include "TarnwickInfrastructure/Backend/SessionHistoryRepositorySupabase.h"
#include "TestSupport/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarnwick;
using tarnwick::backend::testing::BackendStandIn;

namespace {

const QUuid userId = QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159"));

// The session service over the real sync and history repository, talking to the stand-in.
class SessionHistorySyncTest : public ::testing::Test
{
protected:
    SessionHistorySyncTest()
    {
        // Uploads need a signed-in user; without this the sync would send nothing, as the
        // signed-out test shows.
        backend::testing::signIn(*client, userId);
        QObject::connect(
            sync.get(), &SessionHistorySync::errorLogged, [this](const std::exception_ptr&) { ++errors; });
        // Tests must use this service and not the one inside the harness, which is wired to the
        // fake history sync.
        service = std::make_unique<SessionService>(*harness.repository, *harness.hub, *harness.blocking,
            *sync, *harness.exits, *harness.notifier, *harness.clock, *harness.timers, [] {
                return UserCalendar { QTimeZone::utc(), Qt::Monday };
            });
    }

    // The conflict column is the session id, so a second upload for a session goes to the row of
    // the first. The body is left open here; tests check it afterwards through bodyOf.
    void expectUpsert()
    {
        standIn.expect("POST", QStringLiteral("/rest/v1/session_history"))
            .query({ { QStringLiteral("on_conflict"), QStringLiteral("session_id") },
                { QStringLiteral("select"), QStringLiteral("*") } })
            .anyBody()
            .respond(201, QJsonArray());
    }

    QJsonObject bodyOf(size_t index) const
    {
        return QJsonDocument::fromJson(standIn.received().at(index).body).object();
    }

    // True once the expected requests have come in, which can be before their answers are handled.
    // A test that needs the stored result has to wait for that as well.
    bool idle() const { return standIn.pendingExpectations() == 0; }

    test::SessionHarness harness;
    BackendStandIn standIn;
    std::shared_ptr<backend::BackendClient> client = standIn.makeClient();
    // A zone other than the clock's UTC shows that the uploaded time zone comes from this
    // callback.
    std::shared_ptr<SessionHistoryRepositorySupabase> historyRepository
        = makeSupabaseRepository<SessionHistoryRepositorySupabase>(
            client, [] { return QTimeZone("Europe/Madrid"); });
    FeatureFlags flags;
    // The sync's callback reads this member at each call, so a test can change it after the sync
    // is built.
    bool owned = true;
    std::shared_ptr<SessionHistorySync> sync = std::make_shared<SessionHistorySync>(
        *harness.repository, *historyRepository, flags, [this] { return owned; });
    std::unique_ptr<SessionService> service;
    int errors = 0;
};

// A completed 30-minute session that has not been uploaded yet. The minute has to stay below 30,
// because 30 is added to it for the end time and 60 is no valid minute.
LockSession pendingSession(int minute)
{
    LockSession session;
    session.id = QUuid::createUuid();
    session.groupId = QUuid::createUuid();
    session.groupName = QStringLiteral("Social");
    session.startTime = test::at(8, minute);
    session.goalMinutes = 30;
    session.endTime = test::at(8, minute + 30);
    session.outcome = LockSession::Outcome::completed;
    return session;
}

} // namespace

TEST_F(SessionHistorySyncTest, AStartedAndEndedSessionGivesTwoUpsertsOfTheSameRow)
{
    expectUpsert();
    expectUpsert();
    service->start(test::blockGroup(), test::exceptionsGroup(), std::nullopt, false, std::nullopt);
    const LockSession started = *service->activeSession();
    // Without this wait the session could be unlocked before its start was sent, and the first
    // body might no longer show a running session.
    test::waitUntil([&] { return standIn.received().size() == 1; });
    service->unlock();
    // The last request arriving is not enough: the synced mark is stored only after the answer to
    // it.
    test::waitUntil([&] { return idle() && harness.repository->find(started.id)->historySynced; });

    ASSERT_EQ(standIn.received().size(), 2u);
    const QJsonObject running = bodyOf(0);
    EXPECT_EQ(running.value(QStringLiteral("session_id")).toString(), uuidString(started.id));
    EXPECT_EQ(running.value(QStringLiteral("user_id")).toString(), uuidString(userId));
    // The end time is sent as an explicit null, while the end reason is left out of the body
    // altogether.
    EXPECT_TRUE(running.value(QStringLiteral("end_time")).isNull());
    EXPECT_FALSE(running.contains(QStringLiteral("end_reason")));
    EXPECT_EQ(running.value(QStringLiteral("start_source")).toString(), u"app");
    EXPECT_EQ(running.value(QStringLiteral("context")).toString(), u"Custom");
    EXPECT_EQ(running.value(QStringLiteral("lock_mode")).toString(), u"open_ended");
    EXPECT_EQ(running.value(QStringLiteral("session_type")).toString(), u"applock");
    EXPECT_EQ(running.value(QStringLiteral("platform")).toString(), u"desktop-mac");
    EXPECT_EQ(running.value(QStringLiteral("timezone")).toString(), u"Europe/Madrid");
    EXPECT_EQ(running.value(QStringLiteral("key_app_count")).toInt(), 1);

    const QJsonObject ended = bodyOf(1);
    EXPECT_EQ(ended.value(QStringLiteral("session_id")), running.value(QStringLiteral("session_id")));
    EXPECT_FALSE(ended.value(QStringLiteral("end_time")).isNull());
    EXPECT_EQ(ended.value(QStringLiteral("end_reason")).toString(), u"manual");
    EXPECT_EQ(errors, 0);
}

TEST_F(SessionHistorySyncTest, FivePendingGoOldestFirstAndSyncPendingWaitsForTheLast)
{
    // Saved out of order on purpose, so that the order of the uploads cannot come from the order
    // of saving.
    for (int minute : { 4, 0, 3, 1, 2 }) {
        LockSession session = pendingSession(minute);
        harness.repository->save(session);
    }
    for (int i = 0; i < 5; ++i)
        expectUpsert();
    test::run(sync->syncPending());
    // Checked without waiting: the task may finish only when the last of the five uploads has been
    // sent.
    EXPECT_TRUE(idle());
    QStringList starts;
    // Cuts hours and minutes out of an ISO timestamp: in 2027-01-15T08:04:00 the hour begins at
    // index 11, which gives 08:04.
    for (size_t i = 0; i < standIn.received().size(); ++i)
        starts << bodyOf(i).value(QStringLiteral("start_time")).toString().mid(11, 5);
    EXPECT_EQ(starts,
        (QStringList { QStringLiteral("08:00"), QStringLiteral("08:01"), QStringLiteral("08:02"),
            QStringLiteral("08:03"), QStringLiteral("08:04") }));
    EXPECT_EQ(bodyOf(0).value(QStringLiteral("end_reason")).toString(), u"goal_reached");
    EXPECT_TRUE(test::run(harness.repository->fetchUnsynced()).isEmpty());
}

TEST_F(SessionHistorySyncTest, NotOwnedOrSignedOutSendsNothingAndMarksNothing)
{
    harness.repository->save(pendingSession(0));
    owned = false;
    test::run(sync->syncPending());
    sync->sync(pendingSession(5));
    test::processEvents();
    EXPECT_TRUE(standIn.received().empty());

    // Ownership is restored first, so that being signed out is the one thing left to stop the
    // upload.
    owned = true;
    test::run(client->auth().clearSession());
    test::run(sync->syncPending());
    EXPECT_TRUE(standIn.received().empty());
    // One and not two: the session starting at 08:05 went straight to the sync and was never saved
    // in the store.
    EXPECT_EQ(test::run(harness.repository->fetchUnsynced()).size(), 1);
    EXPECT_EQ(errors, 0) << "signed out is not an error";
}

TEST_F(SessionHistorySyncTest, WithTheFeatureOffPendingSessionsAreMarkedWithoutARequest)
{
    flags.sessionHistorySyncEnabled = false;
    harness.repository->save(pendingSession(0));
    test::run(sync->syncPending());
    EXPECT_TRUE(standIn.received().empty());
    // Marking empties the pending list, so these sessions would not be picked up by a later
    // syncPending either.
    EXPECT_TRUE(test::run(harness.repository->fetchUnsynced()).isEmpty());
}

TEST_F(SessionHistorySyncTest, AFailedUploadIsReportedAndStaysPending)
{
    harness.repository->save(pendingSession(0));
    standIn.expect("POST", QStringLiteral("/rest/v1/session_history"))
        .query({ { QStringLiteral("on_conflict"), QStringLiteral("session_id") },
            { QStringLiteral("select"), QStringLiteral("*") } })
        .anyBody()
        .respondError(500, QStringLiteral("XX000"), QStringLiteral("boom"));
    // The failure does not come out of the task; it is reported through errorLogged, and the
    // record stays unsynced for a later attempt.
    test::run(sync->syncPending());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(test::run(harness.repository->fetchUnsynced()).size(), 1);
}
