/*
 * Checks how sessions are written to the store, converted back and queried. Tests save LockSession
 * values through the repository, or damage an entity made by toEntity() and put that row in
 * directly, then compare what the fetches return. Rows that fail conversion must be skipped,
 * reported once and left as they are, without shortening a limited result. The unsynced sessions
 * and the blocked totals come back as coroutines, which test::run() drives to their result. The
 * totals are checked against those computed from the sessions that endedSince() reads.
 */
#include "TarnwickApp/Sessions/SessionStoreRepository.h"

#include "RepositoryHarness.h"
#include "TarnwickCore/CoreErrors.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// A valid completed session whose end follows from start and goal: a start at 09:00 with 45
// minutes ends at 09:45. Each call makes new ids, so two sessions never share a row by accident.
LockSession endedSession(const QDateTime& start, int minutes = 30)
{
    LockSession session;
    session.id = QUuid::createUuid();
    session.groupId = QUuid::createUuid();
    session.groupName = QStringLiteral("Social");
    session.blockType = AppGroupBlockingType::block;
    session.apps = { { QStringLiteral("com.example.chat"), QStringLiteral("Chat") } };
    session.startTime = start;
    session.goalMinutes = minutes;
    session.endTime = start.addSecs(qint64(minutes) * 60);
    session.outcome = LockSession::Outcome::completed;
    return session;
}

// A session counts as running when its end and outcome are absent; the goal of 30 minutes stays.
LockSession runningSession(const QDateTime& start)
{
    LockSession session = endedSession(start);
    session.endTime.reset();
    session.outcome.reset();
    return session;
}

// Comparing ids in list order tests both the selection and the sorting, without printing whole
// sessions on a failure.
QList<QUuid> ids(const QList<LockSession>& sessions)
{
    QList<QUuid> list;
    for (const LockSession& session : sessions)
        list.append(session.id);
    return list;
}

class SessionStoreRepositoryTest : public StoreTest
{
protected:
    SessionStoreRepository repository { *persistence, *hub };

    // Saves in the order given. Several tests pass sessions out of start order, so that a result
    // in insertion order would fail.
    void saveAll(std::initializer_list<LockSession> sessions)
    {
        for (const LockSession& session : sessions)
            repository.save(session);
    }
};

} // namespace

TEST_F(SessionStoreRepositoryTest, StoresEveryFieldInItsOwnFormAndReadsItBack)
{
    LockSession session = endedSession(storeAt(9, 0), 45);
    // Letters outside ASCII in the group and app names show that text survives the round trip; the
    // JSON below must hold them as plain UTF-8, not as escapes.
    session.groupName = QStringLiteral("Café");
    session.blockType = AppGroupBlockingType::allow;
    session.apps = { { QStringLiteral("com.example.a"), QStringLiteral("Ä") },
        { QStringLiteral("b"), QStringLiteral("B") } };
    session.websites = { QStringLiteral("news.example"), QStringLiteral("video.example") };
    session.blocksWebsites = true;
    session.allowedApps = { { QStringLiteral("com.example.notes"), QStringLiteral("Notes") } };
    session.allowedWebsites = { QStringLiteral("docs.example") };
    session.isStrict = true;
    session.scheduleId = QUuid::createUuid();
    session.outcome = LockSession::Outcome::endedEarly;
    session.isDiscarded = true;
    session.historySynced = true;
    session.knocks = 7;
    repository.save(session);

    const auto row = repository.findEntity(session.id);
    ASSERT_TRUE(row);
    // The column is compared byte for byte, so key names, key order and the absence of spaces are
    // part of the stored form.
    EXPECT_EQ(row->appsJSON,
        QByteArray(R"([{"bundleID":"com.example.a","name":"Ä"},{"bundleID":"b","name":"B"}])"));
    EXPECT_EQ(row->websitesJSON, QStringLiteral(R"(["news.example","video.example"])"));
    EXPECT_EQ(row->allowedAppsJSON, QByteArray(R"([{"bundleID":"com.example.notes","name":"Notes"}])"));
    EXPECT_EQ(row->allowedWebsitesJSON, QStringLiteral(R"(["docs.example"])"));
    EXPECT_EQ(row->blockType, QStringLiteral("allow"));
    EXPECT_EQ(row->outcome, QStringLiteral("endedEarly"));
    EXPECT_EQ(row->goalMinutes, 45);
    EXPECT_EQ(row->startTime, storeAt(9, 0));
    EXPECT_EQ(row->endTime, storeAt(9, 45));
    // Asks the database itself for the column types: the app list is a blob, the website list is
    // text and the start time is an integer. The query has no WHERE because the test saved a
    // single row.
    EXPECT_EQ(sql(QStringLiteral(
                  "SELECT typeof(appsJSON) || ' ' || typeof(websitesJSON) || ' ' || typeof(startTime) "
                  "FROM Session")),
        QStringLiteral("blob text integer"));

    // The whole value is compared, so a field lost in either direction of the conversion fails
    // here even if no line above names it.
    EXPECT_EQ(toDomain(*row), session);
}

TEST_F(SessionStoreRepositoryTest, SessionWithoutGoalOrScheduleKeepsThoseAttributesAbsent)
{
    LockSession session = runningSession(storeAt(9, 0));
    // With the goal gone too, four optional attributes are absent. They must be stored as absent
    // and not as zero or empty text, or the session read back would differ.
    session.goalMinutes.reset();
    repository.save(session);

    const auto row = repository.findEntity(session.id);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->goalMinutes);
    EXPECT_FALSE(row->scheduleId);
    EXPECT_FALSE(row->endTime);
    EXPECT_FALSE(row->outcome);
    EXPECT_EQ(repository.fetchActive(), session);
}

TEST_F(SessionStoreRepositoryTest, RepeatedSavesKeepOneRowHoldingTheLastState)
{
    LockSession session = runningSession(storeAt(9, 0));
    repository.save(session);
    // The id stays the same through the three saves, so each must update the row that the first
    // one inserted.
    session.knocks = 3;
    repository.save(session);
    session.endTime = storeAt(9, 40);
    session.outcome = LockSession::Outcome::unlocked;
    repository.save(session);

    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM Session")).toInt(), 1);
    EXPECT_EQ(repository.fetchRecent(0), QList<LockSession> { session });
    // The last save set an end and an outcome, so the same row has moved from the active session
    // to the recent ones.
    EXPECT_FALSE(repository.fetchActive());
}

TEST_F(SessionStoreRepositoryTest, ConversionFollowsTheRulesOfEachAttribute)
{
    // The starting point converts without error, so whatever a case reports comes from its one
    // damage.
    const SessionStoreEntity valid = SessionStoreRepository::toEntity(endedSession(storeAt(9, 0)));
    struct Case
    {
        const char* what;
        std::function<void(SessionStoreEntity&)> damage;
        QString errorId; // empty: converts
        // Used by the cases that convert, to look at the value that took the place of the damaged
        // one.
        std::function<void(const LockSession&)> check = {};
    };
    // The table splits the attributes in two. Ids, start, block type and the app list are
    // required, and damage to them throws. Group name, websites, the allowed lists and the outcome
    // are tolerated: the session converts with an empty or absent value instead.
    const std::vector<Case> cases {
        { "no id", [](auto& r) { r.id.reset(); }, QStringLiteral("missing_entity_property_SessionModel_id") },
        { "no group id", [](auto& r) { r.groupId.reset(); },
            QStringLiteral("missing_entity_property_SessionModel_groupId") },
        { "no start", [](auto& r) { r.startTime.reset(); },
            QStringLiteral("missing_entity_property_SessionModel_startTime") },
        { "block type in other case", [](auto& r) { r.blockType = QStringLiteral("Block"); },
            QStringLiteral("invalid_entity_property_SessionModel_blockType") },
        { "no block type", [](auto& r) { r.blockType.reset(); },
            QStringLiteral("invalid_entity_property_SessionModel_blockType") },
        { "no apps", [](auto& r) { r.appsJSON.reset(); },
            QStringLiteral("missing_entity_property_SessionModel_appsJSON") },
        { "apps not JSON", [](auto& r) { r.appsJSON = QByteArray("not json"); },
            QStringLiteral("invalid_property_GroupApp") },
        { "app without a name", [](auto& r) { r.appsJSON = QByteArray(R"([{"bundleID":"x"}])"); },
            QStringLiteral("missing_property_GroupApp") },
        { "no group name", [](auto& r) { r.groupName.reset(); }, {},
            [](const LockSession& s) { EXPECT_EQ(s.groupName, QString()); } },
        { "websites not JSON", [](auto& r) { r.websitesJSON = QStringLiteral("news.example"); }, {},
            [](const LockSession& s) { EXPECT_TRUE(s.websites.isEmpty()); } },
        { "websites not strings", [](auto& r) { r.websitesJSON = QStringLiteral("[1,2]"); }, {},
            [](const LockSession& s) { EXPECT_TRUE(s.websites.isEmpty()); } },
        { "allowed lists unreadable",
            [](auto& r) {
                // One allowed list is cut-off JSON and the other is absent; both have to end as
                // empty lists.
                r.allowedAppsJSON = QByteArray("{");
                r.allowedWebsitesJSON.reset();
            },
            {},
            [](const LockSession& s) {
                EXPECT_TRUE(s.allowedApps.isEmpty());
                EXPECT_TRUE(s.allowedWebsites.isEmpty());
            } },
        { "unknown outcome", [](auto& r) { r.outcome = QStringLiteral("Completed"); }, {},
            [](const LockSession& s) { EXPECT_FALSE(s.outcome); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so damages do not add up.
        SessionStoreEntity row = valid;
        c.damage(row);
        try {
            const LockSession session = toDomain(row);
            // Getting here means that the row converted, which is right just for the cases without
            // an error id.
            EXPECT_TRUE(c.errorId.isEmpty()) << "converted";
            if (c.check)
                c.check(session);
        } catch (const NewAppDetailedError& error) {
            // The expected id is a prefix, as the real one may go on with more detail. Every
            // string starts with an empty prefix, so the second condition is what makes an
            // unexpected error fail in a case that should convert.
            EXPECT_TRUE(error.id().startsWith(c.errorId) && !c.errorId.isEmpty()) << error.id().toStdString();
        }
    }
}

TEST_F(SessionStoreRepositoryTest, MissingBlockTypeIsReportedWithTheValueNil)
{
    SessionStoreEntity row = SessionStoreRepository::toEntity(endedSession(storeAt(9, 0)));
    row.blockType.reset();
    try {
        toDomain(row);
        // Reached when the conversion throws nothing; without it the test would pass on a row that
        // was accepted.
        FAIL();
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::invalidEntityProperty);
        // An absent value has no text of its own, so the message must say nil in its place.
        EXPECT_TRUE(error.details().endsWith(QStringLiteral("with value: nil")))
            << error.details().toStdString();
    }
}

TEST_F(SessionStoreRepositoryTest, DamagedRowIsSkippedReportedOnceAndLeftInTheStore)
{
    const LockSession older = endedSession(storeAt(8, 0));
    const LockSession newer = endedSession(storeAt(11, 0));
    saveAll({ older, newer });
    // The damaged row starts at 09:00, between the good ones at 08:00 and 11:00, so the queries
    // meet it in the middle of their results and must carry on after it.
    SessionStoreEntity damaged = SessionStoreRepository::toEntity(endedSession(storeAt(9, 0)));
    damaged.blockType = QStringLiteral("Block");
    putRow(damaged);

    EXPECT_EQ(ids(repository.fetchRecent(20)), (QList<QUuid> { newer.id, older.id }));
    // The unsynced sessions come oldest first, the reverse of the recent ones above.
    EXPECT_EQ(ids(test::run(repository.fetchUnsynced())), (QList<QUuid> { older.id, newer.id }));
    // Here just the number is checked, since this test does not rely on an order from
    // endedSince().
    EXPECT_EQ(ids(repository.endedSince(storeAt(0, 0))).size(), 2);

    EXPECT_EQ(
        reportedErrors(), QStringList { QStringLiteral("invalid_entity_property_SessionModel_blockType") })
        << "one report for the row, however often it is met";
    EXPECT_EQ(repository.findEntity(*damaged.id), damaged) << "the row itself is not touched";
}

TEST_F(SessionStoreRepositoryTest, DamagedRowsDoNotShortenALimitedFetch)
{
    QList<QUuid> good;
    for (int hour : { 8, 9, 10 }) {
        const LockSession session = endedSession(storeAt(hour, 0));
        repository.save(session);
        // Prepending turns the rising hours 8, 9, 10 into the order 10, 9, 8 that fetchRecent()
        // returns.
        good.prepend(session.id);
    }
    // The damaged rows at 11:00 and 12:00 are the newest. A limit applied before the conversion
    // would spend itself on them: a fetch of 2 would come back empty.
    for (int hour : { 11, 12 }) {
        SessionStoreEntity damaged = SessionStoreRepository::toEntity(endedSession(storeAt(hour, 0)));
        damaged.appsJSON = QByteArray("[");
        putRow(damaged);
    }

    // The fetch passes over 12:00 and 11:00 and still fills its two places, with 10:00 and 09:00.
    EXPECT_EQ(ids(repository.fetchRecent(2)), good.mid(0, 2));
    EXPECT_EQ(ids(repository.fetchRecent(1)), good.mid(0, 1));
    // Asking for more than there is returns the three good sessions.
    EXPECT_EQ(ids(repository.fetchRecent(5)), good);
    // One report for each damaged row, although three fetches have met them.
    EXPECT_EQ(reportedErrors().size(), 2);
}

TEST_F(SessionStoreRepositoryTest, FetchActiveReturnsTheLastStartedOfTwoRunningRows)
{
    const LockSession first = runningSession(storeAt(8, 0));
    const LockSession second = runningSession(storeAt(9, 0));
    const LockSession ended = endedSession(storeAt(7, 0));
    // Saved with the later running session first, so the answer must come from the start times and
    // not from the order of the rows.
    saveAll({ second, ended, first });

    EXPECT_EQ(repository.fetchActive(), second);
    // The older running session is not returned by fetchActive(), but it does not turn into a
    // recent or ended one either.
    EXPECT_EQ(ids(repository.fetchRecent(0)), QList<QUuid> { ended.id });
    EXPECT_EQ(ids(repository.endedSince(storeAt(0, 0))), QList<QUuid> { ended.id });
}

TEST_F(SessionStoreRepositoryTest, UnsyncedIncludesRunningAndDiscardedSessionsOldestFirst)
{
    const LockSession running = runningSession(storeAt(12, 0));
    LockSession discarded = endedSession(storeAt(10, 0), 3);
    discarded.isDiscarded = true;
    LockSession synced = endedSession(storeAt(9, 0));
    synced.historySynced = true;
    const LockSession pending = endedSession(storeAt(11, 0));
    saveAll({ running, discarded, synced, pending });

    // By start time that is 10:00, 11:00 and 12:00. The synced session is left out; being
    // discarded or still running is no reason to be.
    EXPECT_EQ(
        ids(test::run(repository.fetchUnsynced())), (QList<QUuid> { discarded.id, pending.id, running.id }));
    EXPECT_EQ(ids(repository.fetchRecent(0)), (QList<QUuid> { pending.id, synced.id }))
        << "a discarded session is never among the recent ones";
}

TEST_F(SessionStoreRepositoryTest, UnsyncedSessionsAreReadOffTheCallingThreadAndDroppedWithTheRepository)
{
    const LockSession pending = endedSession(storeAt(9, 0));
    repository.save(pending);

    // The call starts the read and returns before the answer is there, so the task cannot be ready
    // yet.
    QCoro::Task<QList<LockSession>> read = repository.fetchUnsynced();
    EXPECT_FALSE(read.isReady()) << "the store was read on the calling thread";
    EXPECT_EQ(ids(test::run(std::move(read))), QList<QUuid> { pending.id });

    // The answer comes back through the event loop: a repository gone by then answers nothing.
    auto gone = std::make_unique<SessionStoreRepository>(*persistence, *hub);
    // The read is under way when the repository is destroyed. The row is still unsynced in the
    // store, so the empty answer shows that the result was dropped and not that there was nothing
    // to find.
    QCoro::Task<QList<LockSession>> late = gone->fetchUnsynced();
    gone.reset();
    EXPECT_TRUE(test::run(std::move(late)).isEmpty());
}

TEST_F(SessionStoreRepositoryTest, EndedSinceFiltersOnTheStartTime)
{
    // The session from 09:30 to 10:30 ends after the limit but starts before it, so it is left
    // out. The one that starts exactly at 10:00 is included.
    const LockSession acrossTheDate = endedSession(storeAt(9, 30), 60); // ends 10:30
    const LockSession atTheDate = endedSession(storeAt(10, 0));
    const LockSession after = endedSession(storeAt(11, 0));
    LockSession discarded = endedSession(storeAt(12, 0), 2);
    discarded.isDiscarded = true;
    const LockSession running = runningSession(storeAt(13, 0));
    saveAll({ acrossTheDate, atTheDate, after, discarded, running });

    QList<QUuid> found = ids(repository.endedSince(storeAt(10, 0)));
    // Both lists are sorted by id because this test checks which sessions are found, not their
    // order.
    std::sort(found.begin(), found.end());
    QList<QUuid> expected { atTheDate.id, after.id };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST_F(SessionStoreRepositoryTest, RecentIsNewestFirstAndALimitOfZeroMeansAll)
{
    QList<QUuid> newestFirst;
    // The sessions start an hour apart, and 25 of them reach past midnight, so the sorting has to
    // use the full date and time.
    for (int i = 0; i < 25; ++i) {
        const LockSession session = endedSession(storeAt(0, 0).addSecs(qint64(i) * 3600));
        repository.save(session);
        newestFirst.prepend(session.id);
    }
    EXPECT_EQ(ids(repository.fetchRecent(0)), newestFirst);
    EXPECT_EQ(ids(repository.fetchRecent(20)), newestFirst.mid(0, 20));
    EXPECT_EQ(ids(repository.fetchRecent(1)), newestFirst.mid(0, 1));
}

TEST_F(SessionStoreRepositoryTest, WithoutALoadedStoreEveryOperationFails)
{
    // A store of its own that is never loaded. The fixture's persistence is loaded and could not
    // show the error.
    StoreContainerFactory otherStore(QStringLiteral("Tarnwick_Mac"), QStringLiteral("tarnwick_mac_data"),
        path(QStringLiteral("other")), true, false);
    PersistenceService unloaded(otherStore);
    SessionStoreRepository orphan(unloaded, *hub);
    // The coroutine is run inside its lambda, so the error is caught below whether it is thrown by
    // the call or when the result is taken.
    const std::vector<std::function<void()>> calls { [&] { orphan.fetchActive(); },
        [&] { orphan.fetchRecent(1); }, [&] { orphan.endedSince(storeAt(0, 0)); },
        [&] { test::run(orphan.fetchUnsynced()); }, [&] { orphan.save(endedSession(storeAt(9, 0))); } };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const PersistenceError& error) {
            EXPECT_EQ(error.kind(), PersistenceError::Kind::noContainerLoaded);
        }
    }
}

TEST_F(SessionStoreRepositoryTest, BlockedTotalsFromTheStoreMatchTheTotalsOfTheSessionsRead)
{
    const GroupApp chat { QStringLiteral("com.example.chat"), QStringLiteral("Chat") };
    const GroupApp game { QStringLiteral("com.example.game"), QStringLiteral("Game") };
    // The end is set from a number of seconds while the goal stays at 30 minutes, so totals based
    // on the goal instead of the real length would not match.
    const auto session
        = [](const QDateTime& start, qint64 seconds, QList<GroupApp> apps, QStringList websites = {}) {
              LockSession s = endedSession(start);
              s.apps = std::move(apps);
              s.websites = std::move(websites);
              s.endTime = start.addSecs(seconds);
              return s;
          };
    // The same lists several times (totals add up across them), lists naming a target twice, lengths
    // just under and over whole minutes, and every kind of session the totals leave out.
    const QStringList news { QStringLiteral("news.example") };
    // The first sessions share their lists and last 61 min 59 s, 59 s and 25 min. The fourth names
    // the chat app twice under different names and writes the news site as a full address.
    // Rounding and double counting thus both have a chance to show.
    saveAll({ session(storeAt(9, 0), 61 * 60 + 59, { chat }, news),
        session(storeAt(9, 30), 59, { chat }, news), session(storeAt(10, 0), 25 * 60, { chat }, news),
        session(storeAt(10, 30), 40 * 60, { game, { chat.bundleID, QStringLiteral("Chat Pro") }, chat },
            { QStringLiteral("https://www.News.example/"), QStringLiteral("video.example/watch") }),
        session(storeAt(11, 0), 40 * 60, { game }) });
    LockSession allowList = session(storeAt(11, 30), 3600, { chat });
    allowList.blockType = AppGroupBlockingType::allow;
    LockSession discarded = session(storeAt(12, 0), 120, { chat });
    discarded.isDiscarded = true;
    LockSession running = runningSession(storeAt(12, 30));
    // The last session starts at 07:00, before the limit of 08:00, and the other three are an
    // allow list, a discarded and a running session. None of the four may add to the totals.
    saveAll({ allowList, discarded, running, session(storeAt(7, 0), 3600, { game }) });
    // Three rows that the conversion refuses, each in another column. Totals taken from the store
    // must leave them out as the session read does, although the game in their list counts
    // elsewhere.
    const std::vector<std::function<void(SessionStoreEntity&)>> damages {
        [](SessionStoreEntity& r) { r.blockType = QStringLiteral("Block"); },
        [](SessionStoreEntity& r) { r.appsJSON = QByteArray("not json"); },
        [](SessionStoreEntity& r) { r.id.reset(); },
    };
    for (const auto& damage : damages) {
        SessionStoreEntity row = SessionStoreRepository::toEntity(session(storeAt(13, 0), 3600, { game }));
        damage(row);
        putRow(row);
    }

    const QDateTime since = storeAt(8, 0);
    const QList<BlockedTotal> expected = BlockedLeaderboard::totals(repository.endedSince(since), since);
    // Two apps and two websites. The check also keeps the comparison below from passing on two
    // empty lists.
    ASSERT_EQ(expected.size(), 4);
    EXPECT_EQ(test::run(repository.blockedTotalsSince(since)), expected);
    // The latest row starts at 13:00, so nothing is left from 14:00 on.
    EXPECT_TRUE(test::run(repository.blockedTotalsSince(storeAt(14, 0))).isEmpty());
}

TEST_F(SessionStoreRepositoryTest, BlockedTotalsOverSeveralDaysMatchTheSessionsReadFromAnyStart)
{
    const GroupApp game { QStringLiteral("com.example.game"), QStringLiteral("Game") };
    // Four days of sessions in the order they started, two lists; one is saved running and ended
    // later, one discarded after it was saved.
    const QDate first(2027, 3, 7);
    // Four sessions a day, at hours 2, 7, 12 and 17, with minutes that shift by 7 each time.
    // Number 5, for example, starts on the second day at 07:35 and lasts 25 minutes.
    for (int i = 0; i < 16; ++i) {
        LockSession session = endedSession(storeAt(2 + i % 4 * 5, 7 * i % 60, first.addDays(i / 4)), 20 + i);
        // Every third session swaps the app list, and the ones in the hour of 7 also have a
        // website, so lists and days mix.
        if (i % 3 == 0)
            session.apps = { game };
        if (i % 4 == 1)
            session.websites = { QStringLiteral("news.example") };
        if (i == 9) {
            // Saved first as an ordinary session and then again as discarded. Whatever the first
            // save added to the totals must be gone after the second.
            repository.save(session);
            session.isDiscarded = true;
        }
        if (i == 15) {
            // The last session is stored running before its ended form replaces it, so its time
            // has to be counted when the row changes and not just when it is new.
            LockSession running = session;
            running.endTime.reset();
            running.outcome.reset();
            repository.save(running);
        }
        repository.save(session);
    }

    // The starts lie on a day's edge, inside a day, before the first session and after the last.
    // 00:00 at +05:30 on the third day is 18:30 UTC on the second. The one at 09:30 falls between
    // that day's sessions at 07:35 and 12:42.
    const QDateTime starts[] = {
        QDateTime(first, QTime(0, 0), Qt::UTC),
        QDateTime(first.addDays(1), QTime(0, 0), Qt::UTC),
        QDateTime(first.addDays(1), QTime(9, 30), Qt::UTC),
        // A local midnight that is no UTC day's start.
        QDateTime(first.addDays(2), QTime(0, 0), Qt::OffsetFromUTC, 5 * 3600 + 1800),
        QDateTime(first.addDays(3), QTime(23, 59), Qt::UTC),
        QDateTime(first.addDays(-30), QTime(0, 0), Qt::UTC),
        QDateTime(first.addDays(4), QTime(0, 0), Qt::UTC),
    };
    for (const QDateTime& since : starts) {
        SCOPED_TRACE(since.toString(Qt::ISODateWithMs).toStdString());
        // Both sides answer for the same start, so this needs no table of expected totals: the
        // store's sums must agree with those made from the sessions read.
        EXPECT_EQ(test::run(repository.blockedTotalsSince(since)),
            BlockedLeaderboard::totals(repository.endedSince(since), since));
    }
}
