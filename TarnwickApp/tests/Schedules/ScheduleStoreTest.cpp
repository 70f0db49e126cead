/*
 * Checks how schedules are written to the store, read back and acted on after a restart. The first
 * group of tests drives the repository alone, mixing its own saves with rows written directly, so
 * that damaged or incomplete data can be read as well. The last test builds the app group, session
 * and schedule services over the same store, then closes and reopens it at chosen times. What one
 * run saved is all the next run has to decide from, together with the clock.
 */
#include "../Repositories/RepositoryHarness.h"
#include "Platform/testing/FakeDesktopState.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/AppGroupStoreRepository.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Schedules/ScheduleStoreRepository.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionStoreRepository.h"
#include "TarnwickApp/testing/FakeScheduleSeams.h"
#include "TarnwickApp/testing/FakeSessionSeams.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickCore/Uuid.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Each call gives a new id but the same creation time, 8:00, so a test that depends on order must
// change createdAt itself. Without a groupId the schedule points at a random id that belongs to no
// saved group.
SessionSchedule schedule(
    QSet<qint64> weekdays, qint64 start, qint64 duration, QUuid groupId = QUuid::createUuid())
{
    SessionSchedule s;
    s.id = QUuid::createUuid();
    s.groupId = groupId;
    s.weekdays = std::move(weekdays);
    s.startMinute = start;
    s.durationMinutes = duration;
    s.createdAt = storeAt(8, 0);
    return s;
}

class ScheduleStoreRepositoryTest : public StoreTest
{
protected:
    ScheduleStoreRepository repository { *persistence, *hub, *clock };
};

} // namespace

TEST_F(ScheduleStoreRepositoryTest, SavesUpdateInPlaceAndReadBackInCreationOrder)
{
    EXPECT_TRUE(repository.fetchAll().isEmpty());
    SessionSchedule later = schedule({ 6, 2, 4 }, 540, 60);
    later.createdAt = storeAt(9, 0);
    SessionSchedule earlier = schedule({ 1 }, 0, 15);
    earlier.isActive = false;
    // The later schedule is saved first, so reading back in insertion order would fail the
    // comparison below.
    repository.save(later);
    repository.save(earlier);
    // QSet has no defined order, so the sorted text shows that the repository orders the days when
    // writing: {6, 2, 4} becomes [2,4,6].
    EXPECT_EQ(repository.fetchEntity(later.id)->weekdaysJSON, QStringLiteral("[2,4,6]"));

    later.lastStartedOccurrence = storeAt(9, 0);
    later.durationMinutes = 1380;
    repository.save(later);
    EXPECT_EQ(repository.fetchAll(), (QList<SessionSchedule> { earlier, later }));
    // The third save reuses an id already stored. Two rows, not three, prove that it updated the
    // existing one.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM Schedule")).toInt(), 2);

    // An emptied optional must overwrite the stored time; an update that wrote only the values
    // present would leave 9:00 behind.
    later.lastStartedOccurrence.reset();
    repository.save(later);
    EXPECT_FALSE(repository.fetchAll().back().lastStartedOccurrence);
}

TEST_F(ScheduleStoreRepositoryTest, WeekdaysAreReadLeniently)
{
    struct Case
    {
        // nullopt stands for a column without a value, which is a different case from the text
        // "[]".
        std::optional<QString> stored;
        QSet<qint64> weekdays;
    };
    // One unusable element empties the whole set: [2,"3"] reads as no days, not as {2}. Whole
    // numbers are not checked against the week, so [9,2,2] keeps the 9 and merely loses the
    // duplicate.
    const Case cases[] = {
        { std::nullopt, {} },
        { QStringLiteral("not json"), {} },
        { QStringLiteral("{\"days\":[2]}"), {} },
        { QStringLiteral("[2,\"3\"]"), {} },
        { QStringLiteral("[2.5]"), {} },
        { QStringLiteral("[1e300]"), {} },
        { QStringLiteral("[]"), {} },
        { QStringLiteral("[9,2,2]"), { 2, 9 } },
        { QStringLiteral("[7, 1]"), { 1, 7 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("<absent>")).toStdString());
        ScheduleStoreEntity row = ScheduleStoreRepository::toEntity(schedule({ 2 }, 540, 60));
        // Saving through the repository would write well-formed JSON, so the text is placed in the
        // entity and the row is put in directly.
        row.weekdaysJSON = c.stored;
        putRow(row);
        const auto read = repository.fetchAll();
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(read.front().weekdays, c.weekdays);
        // The next case expects exactly one row, so this one has to go first.
        context().deleteAll<ScheduleStoreEntity>();
        context().save();
    }
    EXPECT_TRUE(reportedErrors().isEmpty());
}

TEST_F(ScheduleStoreRepositoryTest, MissingCreationTimeReadsAsTheTimeOfReading)
{
    ScheduleStoreEntity row = ScheduleStoreRepository::toEntity(schedule({ 2 }, 540, 60));
    row.createdAt.reset();
    putRow(row);
    EXPECT_EQ(repository.fetchAll().front().createdAt, clock->now());
    // A second reading a minute later gives a different time, which shows that the substitute is
    // taken from the clock at each read and not remembered.
    clock->advance(60);
    EXPECT_EQ(repository.fetchAll().front().createdAt, clock->now());
    EXPECT_FALSE(repository.fetchEntity(*row.id)->createdAt) << "reading repairs nothing in the store";
}

TEST_F(ScheduleStoreRepositoryTest, RowWithoutIdsIsLeftOutReportedOnceAndKept)
{
    const SessionSchedule sound = schedule({ 2 }, 540, 60);
    repository.save(sound);
    ScheduleStoreEntity damaged = ScheduleStoreRepository::toEntity(schedule({ 3 }, 540, 60));
    damaged.groupId.reset();
    putRow(damaged);

    // Read twice on purpose: both reads must leave the damaged row out, yet the list of errors
    // below may hold only one entry.
    EXPECT_EQ(repository.fetchAll(), QList<SessionSchedule> { sound });
    EXPECT_EQ(repository.fetchAll(), QList<SessionSchedule> { sound });
    EXPECT_EQ(
        reportedErrors(), QStringList { QStringLiteral("missing_entity_property_ScheduleModel_groupId") });
    EXPECT_EQ(repository.fetchEntity(*damaged.id), damaged);
}

TEST_F(ScheduleStoreRepositoryTest, RemovingAnUnknownIdFailsAndTouchesNothing)
{
    const SessionSchedule kept = schedule({ 2 }, 540, 60);
    repository.save(kept);
    const QUuid unknown = QUuid::createUuid();
    try {
        repository.remove(unknown);
        // Reached only if remove() did not throw.
        FAIL();
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::recordNotFound);
        EXPECT_EQ(error.id(), QStringLiteral("record_not_found_ScheduleEntityCD"));
        EXPECT_TRUE(error.details().endsWith(QStringLiteral("with id = ") + uuidString(unknown)))
            << error.details().toStdString();
    }
    // This succeeds only if the failed removal left the other row in place.
    repository.remove(kept.id);
    EXPECT_TRUE(repository.fetchAll().isEmpty());
}

namespace {

// One run of the program: app groups, sessions and schedules on the real store; the rest faked.
struct ProgramRun
{
    // Members are built in this order and destroyed in reverse, so whatever a service is given by
    // reference must be declared above it. The schedule service uses nearly all the others and
    // therefore comes last.
    std::unique_ptr<AppGroupStoreRepository> groupRepository;
    std::unique_ptr<SessionStoreRepository> sessionRepository;
    fakes::FakeSessionEnforcing blocking;
    fakes::FakeSessionHistorySync history;
    fakes::FakeCompletionNotifier notifier;
    fakes::FakeEmergencyExits exits;
    ManualTimerFactory sessionTimers;
    std::unique_ptr<AppGroupService> appGroups;
    std::unique_ptr<SessionService> sessions;
    ScheduleStoreRepository scheduleRepository;
    fakes::FakeScheduleWaking waker;
    platform::FakeDesktopState desktop;
    ManualTimerFactory timers;
    std::unique_ptr<ScheduleService> schedules;

    ProgramRun(PersistenceService& persistence, AnalyticsHub* hub, const std::shared_ptr<ManualClock>& clock,
        Settings& settings, QList<std::exception_ptr>& errors)
        : groupRepository(std::make_unique<AppGroupStoreRepository>(persistence, *hub, *clock))
        , sessionRepository(std::make_unique<SessionStoreRepository>(persistence, *hub))
        , appGroups(std::make_unique<AppGroupService>(*groupRepository, *hub, *clock))
        , sessions(std::make_unique<SessionService>(*sessionRepository, *hub, blocking, history, exits,
              notifier, *clock, sessionTimers,
              [] {
                  return UserCalendar { QTimeZone::utc(), Qt::Monday };
              }))
        , scheduleRepository(persistence, *hub, *clock)
    {
        schedules = std::make_unique<ScheduleService>(
            ScheduleService::Collaborators {
                scheduleRepository, *sessions, *appGroups, waker, *hub, settings, desktop, *clock, timers },
            [&errors](const std::exception_ptr& error) { errors.append(error); },
            [] {
                // A fixed UTC calendar keeps weekdays and minutes independent of the machine
                // running the test.
                return UserCalendar { QTimeZone::utc(), Qt::Monday };
            });
        // In the order of the program's start-up.
        appGroups->load();
        sessions->load();
        // Loaded last because a due schedule may start a session during start-up, which needs the
        // groups and any running session to be known already.
        schedules->load();
    }
};

class ScheduleRestartTest : public StoreTest
{
protected:
    void start() { program = std::make_unique<ProgramRun>(*persistence, hub, clock, settings, errors); }

    // The old run is destroyed before its store closes, and pending events are processed while the
    // store is still open. The clock moves while no run exists, so the new time is first seen by
    // the services that load from the reopened store.
    void restartAt(const QDateTime& time)
    {
        program.reset();
        processEvents();
        close();
        clock->set(time);
        open();
        start();
    }

    Settings settings { path(QStringLiteral("settings.ini")) };
    // Collected across all restarts and never cleared, so one check at the end covers every run.
    QList<std::exception_ptr> errors;
    // Declared after settings and errors, which it refers to, so that it is destroyed before them.
    std::unique_ptr<ProgramRun> program;
};

} // namespace

TEST_F(ScheduleRestartTest, DueScheduleStartsItsSessionWhenTheProgramOpensAndOnlyOnce)
{
    // 10 March 2027 is a Wednesday (weekday 4).
    start();
    AppGroup group;
    group.id = QUuid::createUuid();
    group.name = QStringLiteral("Social");
    group.apps = { { QStringLiteral("com.example.chat"), QStringLiteral("Chat") } };
    group.createdAt = clock->now();
    group.updatedAt = clock->now();
    program->appGroups->save(group);
    const SessionSchedule lunch = schedule({ 4 }, 12 * 60, 60, group.id);
    program->schedules->save(lunch);
    // Skips the occurrence one week ahead; the one on 10 March stays due.
    program->schedules->skip(lunch.id, storeAt(12, 0, QDate(2027, 3, 17)));
    EXPECT_FALSE(program->sessions->activeSession());

    restartAt(storeAt(12, 20));
    ASSERT_TRUE(program->sessions->activeSession());
    EXPECT_EQ(program->sessions->activeSession()->scheduleId, lunch.id);
    // The session covers only what is left of the occurrence: 12:00 plus 60 minutes ends at 13:00,
    // and at 12:20 that leaves 40.
    EXPECT_EQ(program->sessions->activeSession()->goalMinutes, 40);
    // value() returns a default when the index is out of range, so a missing update fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(program->waker.updates.value(0).value(0).id, lunch.id);
    // With the session over but its hour still running, only the stored lastStartedOccurrence can
    // prevent a second start at 12:30.
    program->sessions->endEarly();

    restartAt(storeAt(12, 30));
    EXPECT_FALSE(program->sessions->activeSession()) << "the occurrence already had its session";
    // The occurrence is recorded by its planned start, 12:00, not by 12:20 when the session really
    // began.
    EXPECT_EQ(program->schedules->schedules().front().lastStartedOccurrence, storeAt(12, 0));
    EXPECT_TRUE(program->schedules->isSkipped(lunch.id, storeAt(12, 0, QDate(2027, 3, 17))));

    // Again inside the hour, but a week later, so the start recorded for 10 March no longer
    // applies and the skip saved in the first run must hold the session back.
    restartAt(storeAt(12, 30, QDate(2027, 3, 17)));
    EXPECT_FALSE(program->sessions->activeSession()) << "skipped";
    EXPECT_TRUE(errors.isEmpty());
}
