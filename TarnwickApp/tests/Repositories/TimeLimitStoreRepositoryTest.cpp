/*
 * Checks the repository that keeps the time limits as one document in a single row, first alone
 * and then under a real TimeLimitService with faked seams. The first tests look at the row's id,
 * its date and how damaged content is refused. Later ones let the service load an unreadable
 * document, which must be copied to a file before a save replaces it, and count use across a
 * closed and reopened store. Clock and timers are moved by hand, so each counted second is one
 * tick.
 */
#include "TarnwickApp/TimeLimits/TimeLimitStoreRepository.h"

#include "RepositoryHarness.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/testing/FakeAppGroupRepository.h"
#include "TarnwickApp/testing/FakeFrontmostReading.h"
#include "TarnwickApp/testing/FakeSessionSeams.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// The session service's seams, faked, for a time-limit service that needs one running beside it.
struct SessionSeams
{
    fakes::FakeSessionRepository repository;
    fakes::FakeSessionEnforcing blocking;
    fakes::FakeSessionHistorySync history;
    fakes::FakeCompletionNotifier notifier;
    ManualTimerFactory timers;
};

// A limit of 60 minutes on all seven weekdays, so the tests do not depend on which weekday the
// clock shows.
TimeLimit limitOn(const QUuid& groupId)
{
    TimeLimit limit;
    limit.id = QUuid::createUuid();
    limit.groupId = groupId;
    limit.minutes = 60;
    limit.weekdays = { 1, 2, 3, 4, 5, 6, 7 };
    limit.createdAt = storeAt(8, 0);
    return limit;
}

class TimeLimitStoreTest : public StoreTest
{
protected:
    // A new repository over the same store with each call, so nothing that an earlier one
    // remembered can hide what is in the row.
    std::unique_ptr<TimeLimitStoreRepository> repository()
    {
        return std::make_unique<TimeLimitStoreRepository>(*persistence, *clock);
    }

    qint64 rowCount() { return sql(QStringLiteral("SELECT COUNT(*) FROM \"TimeLimits\"")).toLongLong(); }
};

TEST_F(TimeLimitStoreTest, OneRowKeepsItsIdAndTheWholeDocument)
{
    auto store = repository();
    EXPECT_EQ(store->fetchEntity(), std::nullopt);

    const TimeLimit limit = limitOn(QUuid::createUuid());
    TimeLimitsState state { { limit }, {}, {} };
    store->save(state);
    const auto first = store->fetchEntity();
    ASSERT_TRUE(first && first->id);
    EXPECT_EQ(first->updatedAt, clock->now());

    // The minute makes the two dates differ; without it an update that forgot the date would go
    // unnoticed.
    clock->advance(60);
    state.days.append(TimeLimitDay::fresh(limit.id, QStringLiteral("2027-03-10")));
    store->save(state);
    const auto second = store->fetchEntity();
    EXPECT_EQ(rowCount(), 1);
    // The second save has to find and update the row, so its id stays while the date and the
    // document change.
    EXPECT_EQ(second->id, first->id);
    EXPECT_EQ(second->updatedAt, clock->now());
    EXPECT_EQ(toDomain(*second), state);
}

TEST_F(TimeLimitStoreTest, ARowThatCannotBeReadFailsWholeAndARowWithoutIdGetsOne)
{
    // A row with no id, no document and no date.
    putRow(TimeLimitsStoreEntity { std::nullopt, std::nullopt, std::nullopt });
    auto store = repository();
    try {
        toDomain(*store->fetchEntity());
        ADD_FAILURE() << "a row without its document was read";
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::missingEntityProperty);
        EXPECT_TRUE(error.details().contains(QStringLiteral("stateJSON")));
    }

    // The save fills the row that is there and gives it an id, instead of adding a second one
    // beside it.
    store->save({});
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(store->fetchEntity()->id.has_value());

    // The row is removed first, so that fetchEntity() can only meet the one put in next.
    context().deleteAll<TimeLimitsStoreEntity>();
    // This is valid JSON, but it lacks the lists for pending and days. The document must be
    // refused as a whole and not completed with empty lists.
    putRow(TimeLimitsStoreEntity { QUuid::createUuid(), QByteArray("{\"limits\":[]}"), std::nullopt });
    EXPECT_THROW(toDomain(*store->fetchEntity()), AppDecodingError);
}

TEST_F(TimeLimitStoreTest, AnUnreadableDocumentIsKeptBesideTheStoreAndSurvivesTheNextSave)
{
    // Well-formed JSON whose one limit cannot be read. The exact bytes matter, as the file set
    // aside is compared with them.
    const QByteArray damaged("{\"limits\":[{\"mode\":\"gentle\"}],\"pending\":[],\"days\":[]}");
    putRow(TimeLimitsStoreEntity { QUuid::createUuid(), damaged, std::nullopt });
    auto store = repository();

    FakeFrontmostReading reader;
    fakes::FakeEmergencyExits exits;
    fakes::FakeAppGroupRepository groupRepository;
    AppGroupService groups(groupRepository, *hub, *clock);
    ManualTimerFactory timers;
    SessionSeams seams;
    SessionService sessions(
        seams.repository, *hub, seams.blocking, seams.history, exits, seams.notifier, *clock, seams.timers);
    TimeLimitService service(*store, groups, sessions, reader, exits, *hub, *clock, timers, [] {
        return UserCalendar { QTimeZone::utc(), Qt::Monday };
    });
    // The load must not throw on the damaged row; it reports through setAsideDocument() where the
    // bytes went.
    service.load();

    ASSERT_TRUE(service.setAsideDocument());
    const QString kept = *service.setAsideDocument();
    EXPECT_EQ(QFileInfo(kept).absolutePath(), QFileInfo(context().filePath()).absolutePath());
    EXPECT_TRUE(QFileInfo(kept).fileName().startsWith(QStringLiteral("TimeLimits-unreadable-")));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
    file.close();
    // The mask leaves the read bits of group and others, and both must be off.
    EXPECT_EQ(QFile(kept).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());

    // This save replaces the damaged document in the row, so from here on the file is the one
    // place that still has the old bytes.
    service.save(limitOn(QUuid::createUuid()));
    EXPECT_EQ(toDomain(*store->fetchEntity()).limits.size(), 1);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
    // A second copy set aside the same second gets a name of its own.
    EXPECT_NE(store->setAside("{}"), kept);
}

// Use counted, the store closed and opened again the same day: the day's use goes on from there.
TEST_F(TimeLimitStoreTest, TheDaysUseContinuesAfterARestart)
{
    const QString chat = QStringLiteral("com.example.chat");
    AppGroup social;
    social.id = QUuid::createUuid();
    social.name = QStringLiteral("Social");
    social.apps = { { chat, QStringLiteral("Chat") } };
    social.createdAt = storeAt(7, 0);
    social.updatedAt = storeAt(7, 0);
    const TimeLimit limit = limitOn(social.id);
    const auto calendar = [] { return UserCalendar { QTimeZone::utc(), Qt::Monday }; };

    // One run of the program: it builds the services on the store, ticks for the given seconds and
    // returns the use counted so far. The objects are local, so they are gone when it returns, and
    // the next run knows just what was written.
    const auto runFor = [&](int seconds, bool quit) {
        auto store = repository();
        FakeFrontmostReading reader;
        reader.thing = FrontmostThing { chat, QStringLiteral("Chat"), std::nullopt };
        fakes::FakeEmergencyExits exits;
        fakes::FakeAppGroupRepository groupRepository;
        groupRepository.groups = { social };
        AppGroupService groups(groupRepository, *hub, *clock);
        groups.load();
        ManualTimerFactory timers;
        SessionSeams seams;
        SessionService sessions(seams.repository, *hub, seams.blocking, seams.history, exits, seams.notifier,
            *clock, seams.timers);
        TimeLimitService service(*store, groups, sessions, reader, exits, *hub, *clock, timers, calendar);
        service.load();
        // The first run finds no limit and saves it. A later run must find the stored one, as
        // saving again could hide a loss.
        if (service.state().limits.isEmpty())
            service.save(limit);
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the timers fire, so each tick sees exactly one second more of
            // use.
            clock->advance(1);
            timers.fireAll();
        }
        // Quitting writes what the ticker has not written yet; a run without it ends as if the
        // program had been killed.
        if (quit)
            service.flush();
        return service.usedSeconds(limit, clock->now());
    };

    EXPECT_EQ(runFor(20, true), 20.0);
    close();
    // An hour passes while no program runs, and it must not count as use.
    clock->advance(3600);
    open();
    // 20 s written at quit; 15 s of the next 17 are written by the ticker, 2 s are lost without a quit.
    EXPECT_EQ(runFor(17, false), 37.0);
    close();
    open();
    // No tick happens in this run, so the 35 seconds are what the store held: 20 from the first
    // run and 15 from the second.
    EXPECT_EQ(runFor(0, false), 35.0);
}

} // namespace
