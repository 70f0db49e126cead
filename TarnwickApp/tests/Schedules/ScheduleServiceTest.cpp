/*
 * Drives the schedule service with a hand-set clock and hand-fired timers over fake stores, beside
 * a real session service. A test fills the fake repository, lets loaded() build the service and
 * load it, then moves the clock and triggers a check by timer, wake, load or save. The results
 * show in the running session, in the schedule's stamp of its last started occurrence, and in what
 * the waker and the analytics sink received. The tests cover the rules for saving, the starting of
 * due sessions, the aim of the timers, failures of the stores and skipped occurrences.
 */
#include "TarnwickApp/Schedules/ScheduleService.h"

#include "../Sessions/SessionHarness.h"
#include "Platform/testing/FakeDesktopState.h"
#include "ScheduleTestSupport.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Schedules/ScheduleError.h"
#include "TarnwickApp/Schedules/ScheduleSettings.h"
#include "TarnwickApp/testing/FakeAppGroupRepository.h"
#include "TarnwickApp/testing/FakeScheduleSeams.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickCore/Uuid.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

const QString kSkipKey = QString::fromUtf8(ScheduleSettings::skippedWindows.name);

// Turns the outcome of an action into a value the tables can compare: the kind of a ScheduleError,
// or nothing when it succeeds. Other exceptions pass through and fail the test.
std::optional<ScheduleError::Kind> errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ScheduleError& error) {
        return error.kind();
    }
    return std::nullopt;
}

class ScheduleServiceTest : public TempDirTest
{
public:
    ScheduleServiceTest()
    {
        // The clock is set before anything is saved. weekAt(2, …) is the week's Monday, day 7 its
        // Saturday, and 9 the Monday after.
        sessions.clock->set(weekAt(2, 8, 0));
        appGroups->load();
        for (const char* name : { "Social", "Games", "News" }) {
            AppGroup group = blockGroup(QString::fromUtf8(name));
            appGroups->save(group);
            groups.append(group);
        }
    }

    // Built at first use, so a test can fill the repository and break a store beforehand.
    // Resetting m_service gives the next case a service that remembers nothing.
    ScheduleService& service()
    {
        if (!m_service) {
            m_service = std::make_unique<ScheduleService>(
                ScheduleService::Collaborators { repository, *sessions.service, *appGroups, waker,
                    *sessions.hub, settings, desktop, *sessions.clock, timers },
                [this](const std::exception_ptr& error) { errors.append(error); },
                [] { return utcCalendar(); });
        }
        return *m_service;
    }

    // A service over what the store holds now, loaded.
    ScheduleService& loaded()
    {
        service().load();
        return service();
    }

    // Puts a schedule straight into the fake store, past the rules that save() applies. That
    // allows states such as three for one group without going through the service. The service
    // sees it at its next load.
    SessionSchedule stored(std::initializer_list<qint64> weekdays, qint64 start, qint64 duration,
        int group = 0, bool isActive = true)
    {
        SessionSchedule schedule = makeSchedule(weekdays, start, duration, groups[group].id, isActive);
        // One second more for each schedule already stored, so creation times differ and follow
        // the order of adding.
        schedule.createdAt = weekAt(1, 8, 0).addSecs(repository.schedules.size());
        repository.schedules.append(schedule);
        return schedule;
    }

    void checkAt(const QDateTime& time)
    {
        // The session service reads this same clock, so it has to show the time the check is
        // given; otherwise the goal and the session's start would not fit together.
        sessions.clock->set(time);
        service().checkDue(time);
    }

    std::optional<int> runningGoal() const
    {
        const auto& active = sessions.service->activeSession();
        // Empty both when no session runs and when the running one has no goal. The schedules here
        // give a goal, so in these tests empty means that nothing was started.
        return active ? active->goalMinutes : std::nullopt;
    }

    // Declaration order matters: the group service is built from the hub and clock in here, and
    // m_service stands last so that it is destroyed before everything it uses.
    SessionHarness sessions;
    fakes::FakeAppGroupRepository groupRepository;
    std::unique_ptr<AppGroupService> appGroups
        = std::make_unique<AppGroupService>(groupRepository, *sessions.hub, *sessions.clock);
    QList<AppGroup> groups;
    fakes::FakeScheduleRepository repository;
    fakes::FakeScheduleWaking waker;
    Settings settings { path(QStringLiteral("settings.ini")) };
    platform::FakeDesktopState desktop;
    ManualTimerFactory timers;
    QList<std::exception_ptr> errors;
    std::unique_ptr<ScheduleService> m_service;
};

} // namespace

TEST_F(ScheduleServiceTest, StoreRulesInTheirOrder)
{
    struct Case
    {
        const char* what;
        std::function<void(ScheduleServiceTest&)> existing;
        std::function<SessionSchedule(ScheduleServiceTest&)> candidate;
        std::optional<ScheduleError::Kind> expected;
    };
    using K = ScheduleError::Kind;
    // Three schedules for the first group, all switched off, so a refusal must come from the count
    // for the group and not from an overlap or the active limit.
    auto three = [](ScheduleServiceTest& t) {
        t.stored({ monday }, 540, 60, 0, false);
        t.stored({ tuesday }, 540, 60, 0, false);
        t.stored({ wednesday }, 540, 60, 0, false);
    };
    // Five active schedules on different days, divided over two groups: three for the first and
    // two for the second. The third group has none, so a sixth schedule there can fail just on the
    // number that are on.
    auto fiveOn = [](ScheduleServiceTest& t) {
        for (int i = 0; i < 5; ++i)
            t.stored({ qint64(1 + i) }, 60, 60, i % 2);
    };
    // Starts are minutes after midnight, so 540 for 60 is 09:00 to 10:00. Two cases hit two rules
    // at once and fix which is reported first. A schedule may start at 600, the minute another
    // ends. Saturday at 1380 for 120 minutes runs until 01:00 on Sunday and so meets one that
    // starts there at 00:30.
    const Case cases[] = {
        { "invalid before the group is looked at", {},
            [](auto&) { return makeSchedule({}, 540, 60, QUuid::createUuid()); }, K::invalid },
        { "a group that does not exist", {}, [](auto&) { return makeSchedule({ monday }, 540, 60); },
            K::groupMissing },
        { "the always-allowed group", {},
            [](auto&) { return makeSchedule({ monday }, 540, 60, PresetAppGroup::exceptions().id); },
            K::groupMissing },
        { "a fourth for one group", three,
            [](auto& t) { return makeSchedule({ friday }, 540, 60, t.groups[0].id); }, K::tooManyForGroup },
        { "a fourth for one group, off", three,
            [](auto& t) { return makeSchedule({ friday }, 540, 60, t.groups[0].id, false); },
            K::tooManyForGroup },
        { "changing one of three", three,
            [](auto& t) {
                // It keeps its id, so the save replaces one of the three instead of counting as a
                // fourth.
                SessionSchedule changed = t.repository.schedules[1];
                changed.startMinute = 600;
                return changed;
            },
            std::nullopt },
        { "too many for the group before overlapping",
            [](auto& t) {
                t.stored({ monday }, 540, 60, 0);
                t.stored({ tuesday }, 540, 60, 0, false);
                t.stored({ wednesday }, 540, 60, 0, false);
            },
            [](auto& t) { return makeSchedule({ monday }, 540, 60, t.groups[0].id); }, K::tooManyForGroup },
        { "a sixth switched on", fiveOn,
            [](auto& t) { return makeSchedule({ saturday }, 600, 60, t.groups[2].id); }, K::tooManyActive },
        { "a sixth switched off", fiveOn,
            [](auto& t) { return makeSchedule({ saturday }, 600, 60, t.groups[2].id, false); },
            std::nullopt },
        { "overlapping one that is on", [](auto& t) { t.stored({ monday }, 570, 60, 1); },
            [](auto& t) { return makeSchedule({ monday }, 540, 60, t.groups[0].id); }, K::overlaps },
        { "overlapping one that is off", [](auto& t) { t.stored({ monday }, 570, 60, 1, false); },
            [](auto& t) { return makeSchedule({ monday }, 540, 60, t.groups[0].id); }, std::nullopt },
        { "starting as another ends", [](auto& t) { t.stored({ monday }, 600, 60, 1); },
            [](auto& t) { return makeSchedule({ monday }, 540, 60, t.groups[0].id); }, std::nullopt },
        { "over the week's end", [](auto& t) { t.stored({ sunday }, 30, 60, 1); },
            [](auto& t) { return makeSchedule({ saturday }, 1380, 120, t.groups[0].id); }, K::overlaps },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        repository.schedules.clear();
        // Without this the service would go on with the list of the case before.
        m_service.reset();
        if (c.existing)
            c.existing(*this);
        ScheduleService& schedules = loaded();
        const QList<SessionSchedule> before = schedules.schedules();
        // Counted after the load, which updates the waker itself, so what changes from here on
        // comes from the save.
        const int saves = repository.saveCount;
        const qsizetype wakerUpdates = waker.updates.size();
        const qsizetype events = sessions.sink->envelopes().size();
        const SessionSchedule candidate = c.candidate(*this);

        EXPECT_EQ(errorOf([&] { schedules.save(candidate); }), c.expected);
        if (c.expected) {
            // A refused schedule must leave no trace: not in the list, the store, the waker or the
            // events.
            EXPECT_EQ(schedules.schedules(), before);
            EXPECT_EQ(repository.saveCount, saves);
            EXPECT_EQ(waker.updates.size(), wakerUpdates);
            EXPECT_EQ(sessions.sink->envelopes().size(), events);
        } else {
            EXPECT_TRUE(schedules.schedules().contains(candidate));
            // The waker is handed the complete list after a change, not just the new schedule.
            EXPECT_EQ(waker.updates.last(), schedules.schedules());
        }
    }
}

TEST_F(ScheduleServiceTest, ChangesAreStoredListedAndReported)
{
    ScheduleService& schedules = loaded();
    QSignalSpy changed(&schedules, &ScheduleService::schedulesChanged);
    QList<std::pair<SessionSchedule, bool>> saved;
    QList<QUuid> removed;
    QObject::connect(&schedules, &ScheduleService::scheduleSaved, [&](const SessionSchedule& s, bool isNew) {
        // Collected by value in the order of the signals, to compare them with the saves at the
        // end.
        saved.append({ s, isNew });
    });
    QObject::connect(&schedules, &ScheduleService::scheduleRemoved, [&](const QUuid& id) { removed << id; });
    const SessionSchedule first = makeSchedule({ monday }, 540, 60, groups[0].id);
    schedules.save(first);
    // Same id with another start, so the second save is an update: isNew is false and the list
    // still has one entry.
    SessionSchedule moved = first;
    moved.startMinute = 600;
    schedules.save(moved);
    EXPECT_EQ(schedules.schedules(), QList<SessionSchedule> { moved });
    EXPECT_EQ(changed.count(), 2);

    schedules.setActive(false, first.id);
    schedules.setActive(true, QUuid::createUuid()); // unknown: nothing at all
    // Switching off goes through the same saved signal as an edit, with isNew false, but has an
    // analytics event of its own.
    EXPECT_FALSE(schedules.schedules().front().isActive);
    SessionSchedule switchedOff = moved;
    switchedOff.isActive = false;
    EXPECT_EQ(saved,
        (QList<std::pair<SessionSchedule, bool>> {
            { first, true }, { moved, false }, { switchedOff, false } }));
    EXPECT_EQ(sessions.eventNames().filter(QStringLiteral("habit_schedule")),
        (QStringList { QStringLiteral("habit_schedule_created"), QStringLiteral("habit_schedule_updated"),
            QStringLiteral("habit_schedule_toggled") }));
    EXPECT_EQ(sessions.lastEvent(QStringLiteral("habit_schedule_toggled"))
                  .value(QStringLiteral("is_on"))
                  .booleanValue(),
        false);

    // The store refuses the write. The list and the signals must then stay as they were, since
    // they may not show a schedule that is not stored.
    repository.saveFailure = std::make_exception_ptr(PersistenceError::saveFailed(nullptr));
    EXPECT_THROW(schedules.save(makeSchedule({ friday }, 540, 60, groups[1].id)), PersistenceError);
    EXPECT_EQ(schedules.schedules().size(), 1);
    EXPECT_EQ(saved.size(), 3) << "a failed save announces nothing";
    repository.saveFailure = nullptr;

    const qsizetype events = sessions.sink->envelopes().size();
    // An unknown id is an error for remove(), while setActive() above ignores it. The failed
    // removal reports no event.
    EXPECT_THROW(schedules.remove(QUuid::createUuid()), PersistenceError);
    EXPECT_EQ(sessions.sink->envelopes().size(), events);
    schedules.remove(first.id);
    EXPECT_EQ(removed, QList<QUuid> { first.id });
    EXPECT_TRUE(schedules.schedules().isEmpty());
    // Removing the last schedule hands the waker an empty list, which takes its remaining timers
    // away.
    EXPECT_TRUE(waker.updates.last().isEmpty());
    EXPECT_EQ(sessions.eventNames().last(), QStringLiteral("habit_schedule_deleted"));
}

TEST_F(ScheduleServiceTest, DeletingAGroupsSchedulesLeavesTheOthers)
{
    const SessionSchedule a = stored({ monday }, 540, 60, 0);
    const SessionSchedule other = stored({ tuesday }, 540, 60, 1);
    const SessionSchedule b = stored({ wednesday }, 540, 60, 0);
    ScheduleService& schedules = loaded();
    repository.schedules.removeAt(0); // gone from the store behind the service's back: dropped silently
    schedules.removeSchedulesOfGroup(groups[0].id);
    // The row missing from the store must not stop the deletion halfway: the group's other
    // schedule still goes, and the second group's stays.
    EXPECT_EQ(repository.schedules, QList<SessionSchedule> { other });
    EXPECT_EQ(schedules.schedules(), (QList<SessionSchedule> { a, other }));
    Q_UNUSED(b);
}

TEST_F(ScheduleServiceTest, DueSessionGetsTheRestOfItsOccurrenceAsGoal)
{
    struct Case
    {
        const char* what;
        std::initializer_list<qint64> weekdays;
        qint64 start;
        qint64 duration;
        QDateTime checked;
        // Empty when no session may start at the checked time.
        std::optional<int> goal;
    };
    // The goal is the time left, rounded up to whole minutes. At 09:20 an hour from 09:00 leaves
    // 40; at 09:19:30 it leaves 40.5, which gives 41. 46 seconds into a window of 780 minutes the
    // goal is still 780. The end minute no longer belongs to the window. Friday 23:00 for 120
    // minutes ends on Saturday at 01:00, so 00:10 leaves 50, and Saturday's runs into Sunday the
    // same way.
    const Case cases[] = {
        { "twenty minutes in", { monday }, 540, 60, weekAt(2, 9, 20), 40 },
        { "half a minute earlier", { monday }, 540, 60, weekAt(2, 9, 19, 30), 41 },
        { "at its first second", { monday }, 540, 60, weekAt(2, 9, 0), 60 },
        { "seconds into the start minute", { monday }, 540, 780, weekAt(2, 9, 0, 46), 780 },
        { "at its end", { monday }, 540, 60, weekAt(2, 10, 0), std::nullopt },
        { "the day before's occurrence", { friday }, 1380, 120, weekAt(7, 0, 10), 50 },
        { "over the week's end", { saturday }, 1380, 120, weekAt(8, 0, 30), 30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        repository.schedules.clear();
        m_service.reset();
        const SessionSchedule schedule = stored(c.weekdays, c.start, c.duration);
        // Set before the load, because the load itself makes the check that starts the session.
        sessions.clock->set(c.checked);
        loaded(); // checks once
        EXPECT_EQ(runningGoal(), c.goal);
        if (!c.goal)
            continue;
        EXPECT_EQ(sessions.service->activeSession()->scheduleId, schedule.id);
        EXPECT_FALSE(sessions.service->activeSession()->isStrict);
        // The occurrence is known by its planned start, not by the moment of the check: at 09:20
        // the stamp is still 09:00.
        const QDateTime occurrence = schedule.window(c.checked, utcCalendar())->start;
        // Started seconds into a minute, it still ends on the occurrence's end minute.
        EXPECT_EQ(
            sessions.service->activeSession()->goalEndTime(), schedule.window(c.checked, utcCalendar())->end);
        // The stamp is both written to the store and shown in the service's own list, so a restart
        // and a second check each find it.
        EXPECT_EQ(repository.schedules.front().lastStartedOccurrence, occurrence);
        EXPECT_EQ(service().schedules().front().lastStartedOccurrence, occurrence);
        // The session service is shared by the cases, and a session left running would keep the
        // next one from starting.
        sessions.service->endEarly();
    }
}

TEST_F(ScheduleServiceTest, OneOccurrenceStartsOnceAndNeverBesideARunningSession)
{
    stored({ monday }, 540, 60);
    sessions.clock->set(weekAt(2, 8, 30));
    sessions.start(45); // by hand, until 09:15
    loaded();
    // The schedule is ten minutes into its window, but the session started by hand runs until
    // 09:15 and has to be left alone.
    checkAt(weekAt(2, 9, 10));
    EXPECT_NE(sessions.service->activeSession()->scheduleId, repository.schedules.front().id);

    // 20 seconds after the hand-started goal, 44 min 40 s of the window are left, which round up
    // to the 45 expected below.
    sessions.clock->set(weekAt(2, 9, 15, 20));
    sessions.timers->fireAll(); // the hand-started session reaches its goal
    ASSERT_FALSE(sessions.service->activeSession());
    // The first timer is the periodic check. The occurrence was only held back, not used up, so it
    // starts now.
    timers.timers().front()->fire();
    EXPECT_EQ(runningGoal(), 45);

    checkAt(weekAt(2, 9, 30));
    // Ending early does not free the occurrence: its stamp keeps the checks at 09:31 and 09:59:59
    // from starting it again.
    sessions.service->endEarly();
    for (const QDateTime& later : { weekAt(2, 9, 31), weekAt(2, 9, 59, 59) }) {
        checkAt(later);
        EXPECT_FALSE(sessions.service->activeSession());
    }
    checkAt(weekAt(9, 9, 5));
    EXPECT_EQ(runningGoal(), 55) << "next Monday's occurrence";
}

TEST_F(ScheduleServiceTest, ChecksRunOnTheTimerOnWakeAndAfterLoadAndSave)
{
    stored({ monday }, 540, 60);
    sessions.clock->set(weekAt(2, 9, 5));
    loaded();
    EXPECT_EQ(runningGoal(), 55) << "after the load";
    // Ended at once so that the checks that follow are not held back by a running session.
    sessions.service->endEarly();

    // Another occurrence later that day: the timer and the end of sleep each find it.
    const SessionSchedule evening = makeSchedule({ monday }, 1200, 30, groups[1].id);
    // 20:00 for 30 minutes, so saving at 09:05 starts nothing, and the check at 20:10 finds 20
    // minutes left.
    service().save(evening);
    ASSERT_EQ(timers.timers().size(), 2u); // the periodic check, then the start timer
    EXPECT_EQ(timers.timers().front()->interval(), 15000);
    sessions.clock->set(weekAt(2, 20, 10));
    timers.timers().front()->fire();
    EXPECT_EQ(runningGoal(), 20);
    sessions.service->endEarly();

    SessionSchedule late = makeSchedule({ monday }, 1260, 30, groups[2].id);
    service().save(late);
    sessions.clock->set(weekAt(2, 21, 20));
    // No timer is fired for this one: at 21:20 the wake event alone must find the window from
    // 21:00 to 21:30.
    desktop.send(platform::FakeDesktopState::Event::didWake);
    EXPECT_EQ(runningGoal(), 10);
    sessions.service->endEarly();

    // Saving a schedule inside its own occurrence starts it at once; a second load adds no timer.
    sessions.clock->set(weekAt(2, 22, 20));
    // 22:00 to 23:00, saved at 22:20, leaves 40 minutes.
    service().save(makeSchedule({ monday }, 1320, 60, groups[2].id));
    EXPECT_EQ(runningGoal(), 40);
    service().load();
    EXPECT_EQ(timers.timers().size(), 2u);
}

// Nothing starts beside a running session, so neither timer wakes the program then.
TEST_F(ScheduleServiceTest, TheTimersRestWhileASessionRuns)
{
    stored({ monday }, 540, 60);
    sessions.clock->set(weekAt(2, 8, 30));
    loaded();
    ASSERT_EQ(timers.timers().size(), 2u);
    for (ManualRepeatingTimer* timer : timers.timers())
        EXPECT_TRUE(timer->isActive());

    // A session started outside the schedule service must still stop both timers, so the service
    // has to follow the session service's changes and not just its own starts.
    sessions.start(45);
    for (ManualRepeatingTimer* timer : timers.timers())
        EXPECT_FALSE(timer->isActive());
    // Once the session is over both timers must be running again, or later occurrences would be
    // missed.
    sessions.service->endEarly();
    for (ManualRepeatingTimer* timer : timers.timers())
        EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timers.timers().front()->interval(), ScheduleService::checkIntervalMs);
}

// The periodic check alone would start a schedule up to 15 s late; a timer aimed at the next start
// starts it on time.
TEST_F(ScheduleServiceTest, AScheduleStartsAtItsStartWhileTheProgramRuns)
{
    stored({ monday }, 10, 60); // 00:10 to 01:10
    sessions.clock->set(weekAt(2, 0, 9, 50));
    loaded();
    ASSERT_EQ(timers.timers().size(), 2u);
    // Kept as a reference, since the service aims this same timer anew through the whole test
    // instead of making another.
    ManualRepeatingTimer& startTimer = *timers.timers().back();
    ASSERT_TRUE(startTimer.isActive());
    // From 00:09:50 to the start at 00:10 it is 10 seconds.
    EXPECT_EQ(startTimer.interval(), 10000);

    sessions.clock->set(weekAt(2, 0, 10));
    startTimer.fire();
    EXPECT_EQ(runningGoal(), 60);
    EXPECT_FALSE(startTimer.isActive()) << "at rest while the session runs";

    // Once it has ended the timer aims at the next start, far off, in steps of at most an hour.
    sessions.clock->set(weekAt(2, 0, 30));
    // The next start is a week away, more than one aim may cover, so the timer gets the longest
    // step and will be aimed again when it fires.
    sessions.service->endEarly();
    ASSERT_TRUE(startTimer.isActive());
    EXPECT_EQ(startTimer.interval(), ScheduleService::longestAimMs);

    // A nearer start, or a skipped one, aims it anew.
    const SessionSchedule later = makeSchedule({ monday }, 75, 30, groups[1].id); // 01:15
    service().save(later);
    // From 00:30 to 01:15. Saving must move the timer to the nearer start without waiting for it
    // to fire.
    EXPECT_EQ(startTimer.interval(), 45 * 60 * 1000);
    // With this start skipped next week's is the nearest again; unskipping brings the 45 minutes
    // back.
    service().skip(later.id, weekAt(2, 1, 15));
    EXPECT_EQ(startTimer.interval(), ScheduleService::longestAimMs);
    service().unskip(later.id, weekAt(2, 1, 15));
    EXPECT_EQ(startTimer.interval(), 45 * 60 * 1000);

    // Fired early by a clock that was set back: nothing starts, and it aims at the same start again.
    sessions.clock->set(weekAt(2, 1, 14, 59));
    // One second is missing until 01:15. The check at this moment finds nothing due, and the timer
    // is set to the remaining 1000 ms.
    startTimer.fire();
    EXPECT_FALSE(sessions.service->activeSession());
    EXPECT_EQ(startTimer.interval(), 1000);
    sessions.clock->set(weekAt(2, 1, 15));
    startTimer.fire();
    EXPECT_EQ(runningGoal(), 30);
    EXPECT_EQ(sessions.service->activeSession()->scheduleId, later.id);
}

TEST_F(ScheduleServiceTest, SwitchedOffSkippedOrGrouplessSchedulesStartNothingAndReportNothing)
{
    stored({ monday }, 540, 60, 0, false);
    SessionSchedule orphan = stored({ tuesday }, 540, 60);
    // The group id belongs to no stored group, so this schedule is due on Tuesday but has nothing
    // to block. It is ignored without an error.
    orphan.groupId = QUuid::createUuid();
    repository.schedules[1] = orphan;
    const SessionSchedule skipped = stored({ wednesday }, 540, 60, 1);
    // A skip names one occurrence by its start, here Wednesday at 09:00, and not the schedule as a
    // whole.
    loaded().skip(skipped.id, weekAt(4, 9, 0));
    for (const QDateTime& time : { weekAt(2, 9, 10), weekAt(3, 9, 10), weekAt(4, 9, 10) })
        checkAt(time);
    EXPECT_FALSE(sessions.service->activeSession());
    EXPECT_TRUE(errors.isEmpty());

    service().unskip(skipped.id, weekAt(4, 9, 0));
    EXPECT_FALSE(sessions.service->activeSession()) << "unskipping does not check";
    sessions.clock->set(weekAt(4, 9, 40));
    // The occurrence was not used up by being skipped, so the next periodic check starts it with
    // the 20 minutes left.
    timers.timers().front()->fire();
    EXPECT_EQ(runningGoal(), 20);
}

TEST_F(ScheduleServiceTest, RefusedStartIsReportedOncePerOccurrence)
{
    stored({ monday, tuesday }, 540, 60);
    loaded();
    sessions.repository->failSave = true; // the session store refuses every start
    // Four checks, 15 seconds apart, fall into the same occurrence. Each tries the start again,
    // yet just the first failure is reported.
    for (int i = 0; i < 4; ++i)
        checkAt(weekAt(2, 9, 10).addSecs(15 * i));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(repository.schedules.front().lastStartedOccurrence) << "tried again at every check";
    checkAt(weekAt(3, 9, 10));
    EXPECT_EQ(errors.size(), 2) << "the next occurrence is news";

    sessions.repository->failSave = false;
    // The failed attempts left no stamp, so as soon as the session store works the same occurrence
    // starts, with the rest of its time.
    checkAt(weekAt(3, 9, 20));
    EXPECT_EQ(runningGoal(), 40);
}

TEST_F(ScheduleServiceTest, AStartWhoseStampIsNotSavedIsNotStartedAgainInThisRun)
{
    stored({ monday }, 540, 60);
    loaded();
    // Just the schedule store fails here. The session itself can start, but the note that it did
    // cannot be written.
    repository.saveFailure = std::make_exception_ptr(PersistenceError::saveFailed(nullptr));
    checkAt(weekAt(2, 9, 10));
    EXPECT_EQ(runningGoal(), 50);
    EXPECT_EQ(errors.size(), 1);
    // The list does not show a stamp that the store refused, so the two stay in step.
    EXPECT_FALSE(service().schedules().front().lastStartedOccurrence);

    sessions.service->endEarly();
    // No stamp exists to hold it back, so the service has to remember by itself what it has
    // started. Otherwise a session the user just ended would come back.
    checkAt(weekAt(2, 9, 20));
    EXPECT_FALSE(sessions.service->activeSession());

    repository.saveFailure = nullptr;
    checkAt(weekAt(9, 9, 20));
    EXPECT_EQ(runningGoal(), 40) << "the next occurrence starts and is stamped";
    EXPECT_EQ(repository.schedules.front().lastStartedOccurrence, weekAt(9, 9, 0));
}

TEST_F(ScheduleServiceTest, WakerKeepsItsUnitsUntilALoadSucceeds)
{
    const SessionSchedule kept = stored({ monday }, 540, 60);
    // Set before loaded() builds and loads the service, so this is a first load that fails.
    repository.fetchFailure = std::make_exception_ptr(PersistenceError::noContainerLoaded());
    ScheduleService& schedules = loaded();
    EXPECT_TRUE(schedules.loadingError());
    EXPECT_TRUE(waker.updates.isEmpty()) << "an empty list would remove the waker";

    // The schedule is in the store but was not read, so the service does not know the id and does
    // nothing.
    schedules.setActive(false, kept.id); // not listed: nothing
    EXPECT_TRUE(waker.updates.isEmpty());

    repository.fetchFailure = nullptr;
    QSignalSpy errorChanged(&schedules, &ScheduleService::loadingErrorChanged);
    schedules.load();
    EXPECT_FALSE(schedules.loadingError());
    EXPECT_EQ(errorChanged.count(), 1);
    // One update with the list that was read, sent as soon as the load succeeds.
    EXPECT_EQ(waker.updates, QList<QList<SessionSchedule>> { { kept } });

    repository.fetchFailure = std::make_exception_ptr(PersistenceError::noContainerLoaded());
    schedules.load();
    // The first load had no list to keep. After one success, a failed load must not empty what is
    // shown.
    EXPECT_EQ(schedules.schedules(), QList<SessionSchedule> { kept }) << "a later failure keeps the list";
}

TEST_F(ScheduleServiceTest, SchedulesSavedAfterAFailedLoadAreAddedToTheWaker)
{
    stored({ monday }, 540, 60);
    repository.fetchFailure = std::make_exception_ptr(PersistenceError::noContainerLoaded());
    ScheduleService& schedules = loaded();
    const SessionSchedule first = makeSchedule({ tuesday }, 600, 30, groups[1].id);
    // Saving works although the list could not be read. The service knows just what was saved
    // since, so it may add to the waker but not replace its units.
    schedules.save(first);
    const SessionSchedule second = makeSchedule({ friday }, 700, 30, groups[2].id);
    schedules.save(second);
    EXPECT_TRUE(waker.updates.isEmpty()) << "the unread schedule's timers stay";
    // Each addition carries the schedules saved so far, so the second one holds both.
    EXPECT_EQ(waker.additions, (QList<QList<SessionSchedule>> { { first }, { first, second } }));

    repository.fetchFailure = nullptr;
    schedules.load();
    ASSERT_EQ(waker.updates.size(), 1);
    // With the store read, the complete list of three replaces what the waker had, and nothing
    // more is added.
    EXPECT_EQ(waker.updates.last(), repository.schedules);
    EXPECT_EQ(waker.additions.size(), 2);
}

TEST_F(ScheduleServiceTest, SkipsAreStoredWholeAndPrunedAtLoad)
{
    const QUuid schedule = QUuid::createUuid();
    const QDateTime now = weekAt(2, 8, 0);
    // Skipped starts are stored as seconds since the epoch in doubles, in a map from schedule id
    // to a list.
    auto seconds = [](const QDateTime& time) { return double(time.toSecsSinceEpoch()); };
    // One start on either side of the pruning limit: 14 days back is kept and 16 days back is
    // dropped.
    const QDateTime fourteen = now.addDays(-14), sixteen = now.addDays(-16);

    settings.setValue(kSkipKey,
        QVariantMap { { uuidString(schedule), QVariantList { seconds(sixteen), seconds(fourteen) } },
            { QStringLiteral("not-a-uuid"), QVariantList { seconds(now) } } });
    // The key that is no UUID is dropped by itself, and the valid entry beside it stays.
    ScheduleService::SkippedMap expected { { schedule, { fourteen } } };
    EXPECT_EQ(ScheduleService::loadSkipped(now, settings), expected);

    // The first value is no map at all. The second has a good entry next to one whose value is
    // text instead of a list, and then the good entry is lost too: the map is read whole or not at
    // all.
    for (const QVariant& unreadable : { QVariant(QStringLiteral("oops")),
             QVariant(QVariantMap { { uuidString(schedule), QVariantList { seconds(now) } },
                 { uuidString(QUuid::createUuid()), QStringLiteral("1234") } }) }) {
        settings.setValue(kSkipKey, unreadable);
        EXPECT_TRUE(ScheduleService::loadSkipped(now, settings).isEmpty());
    }

    // Skip twice, unskip once: the key goes; deleting a schedule takes its skips with it.
    const SessionSchedule stamped = stored({ monday }, 540, 60);
    ScheduleService& schedules = loaded();
    EXPECT_TRUE(schedules.skipped().isEmpty()) << "the unreadable value was forgotten";
    schedules.skip(stamped.id, weekAt(2, 9, 0));
    // Skipping the same start twice stores it once, so a single unskip is enough.
    schedules.skip(stamped.id, weekAt(2, 9, 0));
    // This id belongs to no stored schedule; a skip is recorded without looking the schedule up.
    schedules.skip(schedule, weekAt(3, 9, 0));
    EXPECT_EQ(settings.value(kSkipKey).toMap().value(uuidString(stamped.id)).toList(),
        QVariantList { seconds(weekAt(2, 9, 0)) });
    schedules.unskip(schedule, weekAt(3, 9, 0));
    // A schedule without skips left loses its key instead of keeping an empty list.
    EXPECT_EQ(settings.value(kSkipKey).toMap().keys(), QStringList { uuidString(stamped.id) });
    schedules.remove(stamped.id);
    EXPECT_TRUE(settings.value(kSkipKey).toMap().isEmpty());
    // The setting still holds a map, though an empty one, after the last skip has gone.
    EXPECT_EQ(settings.value(kSkipKey).typeId(), QMetaType::QVariantMap);
}

TEST_F(ScheduleServiceTest, NextRunSkipsSkippedStarts)
{
    const SessionSchedule mondays = stored({ monday }, 540, 60);
    // Friday comes before next Monday and would win, but the schedule is switched off and must not
    // be considered.
    stored({ friday }, 540, 60, 1, false);
    ScheduleService& schedules = loaded();
    auto next = schedules.nextRun(weekAt(2, 9, 20));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->first.id, mondays.id);
    EXPECT_EQ(next->second, weekAt(9, 9, 0)) << "the occurrence under way is not next";

    schedules.skip(mondays.id, weekAt(9, 9, 0));
    // With the start on the 9th day skipped, the search goes on by another week, to the 16th.
    EXPECT_EQ(schedules.nextRun(weekAt(2, 9, 20)).value().second, weekAt(16, 9, 0));
    schedules.setActive(false, mondays.id);
    // No active schedule is left, so there is no next run.
    EXPECT_FALSE(schedules.nextRun(weekAt(2, 9, 20)));
}
