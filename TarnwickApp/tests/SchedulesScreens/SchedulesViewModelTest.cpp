/*
 * Checks the model behind the list of schedules and the one behind the schedule editor, both built
 * over the services of a ScheduleWorld whose clock, timers and stores the tests drive by hand.
 * Schedules enter through world.store() or an editor's save(), the models take in changes from the
 * services, and the tests read the result back from state(). Moving the clock is a separate step:
 * a refresh() or a fired timer brings the new time into the text. A popup closes from the event
 * loop, so processEvents() has to run before a test may expect it to be gone.
 */
#include "TarnwickApp/Schedules/SchedulesViewModel.h"

#include "SchedulesScreensSamples.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Schedules/EditScheduleViewModel.h"
#include "TarnwickApp/Schedules/ScheduleError.h"
#include "TarnwickApp/Schedules/SchedulesPopups.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// An exception_ptr can't be asked for its type, so the error is rethrown and caught by type. A
// null pointer, which must not be rethrown, and an exception of another type both give nullopt,
// which is unequal to the kinds the tests expect.
std::optional<ScheduleError::Kind> scheduleErrorOf(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ScheduleError& refused) {
        return refused.kind();
    } catch (...) { }
    return std::nullopt;
}

} // namespace

TEST(SchedulesViewModelTest, RowsInStartOrderWithDividersAndGroups)
{
    ScheduleWorld world;
    // Minute 1439 is 23:59, so this window runs on to 00:14 of the next day. The order goes by the
    // start, which puts it last although it is stored first and has the lowest weekday number.
    const SessionSchedule late = world.store({ 2 }, 1439, 15, 0, true, 0);
    const SessionSchedule first = world.store({ 4 }, 0, 60, 1, true, 1);
    const SessionSchedule sameMinuteOlder = world.store({ 4 }, 600, 60, 0, false, 2);
    // Shares minute 600 with the schedule before it; the tie is expected to come out in the order
    // they were stored. Both are off, which doesn't keep them out of the list.
    const SessionSchedule sameMinuteNewer = world.store({ 5 }, 600, 60, 1, false, 3);
    SchedulesViewModel model(world.schedules, world.appGroups, world.viewManager, world.modelTimers);

    const auto& rows = model.state().rows;
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].schedule.id, first.id);
    EXPECT_EQ(rows[1].schedule.id, sameMinuteOlder.id);
    EXPECT_EQ(rows[2].schedule.id, sameMinuteNewer.id);
    EXPECT_EQ(rows[3].schedule.id, late.id);
    EXPECT_TRUE(rows[0].showsDivider && rows[1].showsDivider && rows[2].showsDivider);
    EXPECT_FALSE(rows[3].showsDivider);
    EXPECT_EQ(rows[0].group->name, QStringLiteral("Games"));
}

TEST(SchedulesViewModelTest, NextLineFollowsTheServiceAndTheMinute)
{
    ScheduleWorld world;
    SchedulesViewModel model(world.schedules, world.appGroups, world.viewManager, world.modelTimers);
    EXPECT_TRUE(model.state().rows.isEmpty());
    EXPECT_TRUE(model.state().hasGroups);

    QSignalSpy changes(&model, &SchedulesViewModel::stateChanged);
    // Weekdays count from Sunday as 1, so 2 is Monday, and minute 540 is 9 * 60, or 09:00.
    const SessionSchedule monday = world.store({ 2 }, 540, 60);
    EXPECT_GE(changes.count(), 1);
    // Friday 10:00: the next Monday start is a weekday away.
    EXPECT_TRUE(model.state().nextLine.startsWith(QStringLiteral("Next: Social, ")));
    EXPECT_FALSE(model.state().nextLine.contains(QStringLiteral("tomorrow")));

    // Two days on from Friday is Sunday, so the Monday start is worded as tomorrow once refresh()
    // has read the clock again.
    world.clock.set(monday.createdAt.addDays(2).addSecs(60 * 60 * 3));
    model.refresh();
    EXPECT_TRUE(model.state().nextLine.contains(QStringLiteral("tomorrow at ")))
        << model.state().nextLine.toStdString();

    world.schedules.setActive(false, monday.id);
    EXPECT_EQ(model.state().nextLine, QStringLiteral("No schedules are on."));
}

TEST(SchedulesViewModelTest, TheNextLineIsWordedAgainWhenTheMinuteTurns)
{
    ScheduleWorld world;
    ManualClock& clock = world.clock;
    // At 23:59:30.250 the minute has 60000 - 30250 = 29750 ms to go, which is the first interval
    // expected below.
    clock.set(QDateTime(QDate(2027, 1, 15), QTime(23, 59, 30, 250), Qt::UTC));
    world.store({ 7 }, 540, 60); // Saturdays at 09:00
    SchedulesViewModel model(world.schedules, world.appGroups, world.viewManager, world.modelTimers);
    ASSERT_EQ(world.modelTimers.timers().size(), 1u);
    ManualRepeatingTimer* minute = world.modelTimers.timers().front();
    EXPECT_TRUE(minute->isActive());
    EXPECT_EQ(minute->interval(), 29750);
    EXPECT_TRUE(model.state().nextLine.contains(QStringLiteral("tomorrow at ")))
        << model.state().nextLine.toStdString();

    // The tick comes a little late, just after midnight: the line says today, and the next tick is
    // still due at the start of the next minute.
    QSignalSpy changes(&model, &SchedulesViewModel::stateChanged);
    clock.set(QDateTime(QDate(2027, 1, 16), QTime(0, 0, 0, 40), Qt::UTC));
    minute->fire();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(model.state().nextLine.contains(QStringLiteral("today at ")))
        << model.state().nextLine.toStdString();
    EXPECT_TRUE(minute->isActive());
    // The interval is worked out anew from the clock at the tick: 40 ms into the minute leaves
    // 59960. A fixed 60000 would carry the 40 ms of delay into the following ticks.
    EXPECT_EQ(minute->interval(), 59960);

    // A minute that changes no word announces nothing.
    clock.set(QDateTime(QDate(2027, 1, 16), QTime(0, 1), Qt::UTC));
    minute->fire();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(minute->interval(), 60000);
}

TEST(SchedulesViewModelTest, ScheduleOfADeletedGroupHasNoGroupAndNoNextLine)
{
    ScheduleWorld world;
    const SessionSchedule schedule = world.store({ 2 }, 540, 60);
    // Taking the group out of the store, not through the service, leaves the schedule pointing at
    // an id that is no longer found after load().
    world.groupStore.groups.removeIf([&](const AppGroup& group) { return group.id == schedule.groupId; });
    world.appGroups.load();
    SchedulesViewModel model(world.schedules, world.appGroups, world.viewManager, world.modelTimers);
    ASSERT_EQ(model.state().rows.size(), 1);
    EXPECT_FALSE(model.state().rows[0].group.has_value());
    EXPECT_EQ(model.state().nextLine, QStringLiteral("No schedules are on."));
}

TEST(SchedulesViewModelTest, ActionsNavigateAndRefusalsGoToTheErrorSheet)
{
    ScheduleWorld world;
    const SessionSchedule on = world.store({ 2 }, 540, 60, 0);
    // 09:30 to 10:30 on the same day cuts into the 09:00 to 10:00 above. It is stored off, so
    // switching it on is what raises the clash.
    const SessionSchedule overlapping = world.store({ 2 }, 570, 60, 1, false);
    SchedulesViewModel model(world.schedules, world.appGroups, world.viewManager, world.modelTimers);

    model.setActive(true, overlapping);
    ASSERT_TRUE(world.viewManager.currentPopup().has_value());
    EXPECT_EQ(world.viewManager.currentPopup()->route(), AppPopup::errorSheetRoute);
    EXPECT_EQ(scheduleErrorOf(world.viewManager.currentPopup()->error()), ScheduleError::Kind::overlaps);
    EXPECT_FALSE(model.state().rows[1].schedule.isActive);

    world.viewManager.dismissPopup();
    // Lets the dismissed sheet finish closing before edit() presents the next popup.
    QCoreApplication::processEvents();
    model.edit(on);
    ASSERT_TRUE(world.viewManager.currentPopup().has_value());
    ASSERT_NE(world.viewManager.currentPopup()->payload<SessionSchedule>(), nullptr);
    EXPECT_EQ(*world.viewManager.currentPopup()->payload<SessionSchedule>(), on);
}

TEST(SchedulesViewModelTest, NewScheduleWithoutGroupsOpensTheGroupEditor)
{
    ScheduleWorld world(QStringList {});
    SchedulesViewModel model(world.schedules, world.appGroups, world.viewManager, world.modelTimers);
    EXPECT_FALSE(model.state().hasGroups);
    // With no group to choose, the way leads to the groups page with its editor open on a new
    // group, which shows as a target holding no group.
    model.addSchedule();
    EXPECT_EQ(world.viewManager.currentPage(), appGroupsPageId);
    ASSERT_TRUE(currentAppGroupEditor(world.viewManager).has_value());
    EXPECT_FALSE(currentAppGroupEditor(world.viewManager)->group.has_value());
    EXPECT_FALSE(world.viewManager.currentPopup().has_value());

    ScheduleWorld withGroups;
    SchedulesViewModel other(
        withGroups.schedules, withGroups.appGroups, withGroups.viewManager, withGroups.modelTimers);
    other.addSchedule();
    ASSERT_TRUE(withGroups.viewManager.currentPopup().has_value());
    EXPECT_EQ(withGroups.viewManager.currentPopup()->route(), SchedulesPopups::Id::editSchedule);
    EXPECT_EQ(withGroups.viewManager.currentPopup()->payload<SessionSchedule>(), nullptr);
}

TEST(EditScheduleViewModelTest, NewScheduleDefaultsAndWindowLengths)
{
    ScheduleWorld world;
    EditScheduleViewModel model(std::nullopt, world.schedules, world.appGroups, world.viewManager);
    EXPECT_TRUE(model.state().isNew);
    // The first group offered, in the service's order: the built-in allow list comes before "Social".
    ASSERT_FALSE(world.appGroups.selectableGroups().isEmpty());
    EXPECT_EQ(model.state().groupId, world.appGroups.selectableGroups().first().id);
    EXPECT_EQ(model.state().weekdays, (QSet<qint64> { 2, 3, 4, 5, 6 }));
    EXPECT_EQ(model.state().startMinute, 540);
    EXPECT_EQ(model.state().endMinute, 720);
    EXPECT_EQ(model.state().lengthText, QStringLiteral("Locks for 3h."));
    EXPECT_FALSE(model.state().nextOccurrence.has_value());

    struct Case
    {
        qint64 start, end, length;
        bool valid;
        const char* text;
    };
    // The length is the end minus the start, plus 1440 when that isn't positive: 360 - 1320 + 1440
    // = 480, and equal times make a full day of 1440 instead of 0. The rows reach both limits,
    // with 1380 minutes (23h) still accepted and 1381 refused.
    const Case cases[] = {
        { 1320, 360, 480, true, "Locks for 8h, ending the next day." },
        { 600, 610, 10, false, "A schedule runs for at least 15 minutes." },
        { 600, 600, 1440, false, "1d is too long. A schedule can run for up to 23 hours." },
        { 60, 0, 1380, true, "Locks for 23h, ending the next day." },
        { 0, 1381, 1381, false, "23h 1m is too long. A schedule can run for up to 23 hours." },
    };
    for (const Case& c : cases) {
        model.setStartMinute(c.start);
        model.setEndMinute(c.end);
        // The draft exists and has its length even when canSave is false, so the text can say what
        // is wrong with it.
        EXPECT_EQ(model.draftSchedule()->durationMinutes, c.length) << c.text;
        EXPECT_EQ(model.state().canSave, c.valid) << c.text;
        EXPECT_EQ(model.state().lengthText, QString::fromUtf8(c.text));
    }
    // The window is made valid again first, so the missing weekdays are the only thing left to
    // block saving. Toggling the five default days clears the set.
    model.setStartMinute(540);
    model.setEndMinute(720);
    for (qint64 day : { 2, 3, 4, 5, 6 })
        model.toggleWeekday(day);
    EXPECT_FALSE(model.state().canSave);
    EXPECT_TRUE(model.draftSchedule().has_value());
}

TEST(EditScheduleViewModelTest, SaveRefusedStaysOpenWithEditsThenSucceeds)
{
    ScheduleWorld world;
    world.store({ 2, 3, 4, 5, 6 }, 540, 180, 1);
    world.viewManager.present(SchedulesPopups::editSchedule(std::nullopt));
    EditScheduleViewModel model(std::nullopt, world.schedules, world.appGroups, world.viewManager);
    // 10:00 to 11:00 lies inside the stored 09:00 to 12:00 on the same weekdays.
    model.setStartMinute(600);
    model.setEndMinute(660);

    // save() puts the refusal into the state instead of throwing it, and the edited times stay for
    // another try.
    model.save();
    EXPECT_EQ(scheduleErrorOf(model.state().error), ScheduleError::Kind::overlaps);
    EXPECT_EQ(model.state().errorText,
        QStringLiteral("This overlaps another schedule that's on. Change its days or times."));
    EXPECT_EQ(model.state().startMinute, 600);
    EXPECT_TRUE(world.viewManager.currentPopup().has_value());
    EXPECT_EQ(world.schedules.schedules().size(), 1);

    model.setStartMinute(780);
    model.setEndMinute(840);
    const QUuid id = model.draftSchedule()->id;
    model.save();
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(world.viewManager.currentPopup().has_value());
    ASSERT_EQ(world.schedules.schedules().size(), 2);
    const SessionSchedule stored = world.schedules.schedules().last();
    EXPECT_EQ(stored.id, id);
    EXPECT_EQ(stored.startMinute, 780);
    EXPECT_EQ(stored.durationMinutes, 60);
    EXPECT_TRUE(stored.isActive);
    EXPECT_EQ(stored.createdAt, world.now());
    // The waker hears of every stored change.
    EXPECT_EQ(world.waker.updates.last().size(), 2);
}

TEST(EditScheduleViewModelTest, NoGroupMeansNoDraftAndNoSave)
{
    ScheduleWorld world(QStringList {});
    EditScheduleViewModel model(std::nullopt, world.schedules, world.appGroups, world.viewManager);
    EXPECT_FALSE(model.state().groupId.has_value());
    EXPECT_FALSE(model.draftSchedule().has_value());
    // Without a draft save() returns quietly: nothing is stored and no error is set.
    model.save();
    EXPECT_TRUE(world.schedules.schedules().isEmpty());
    EXPECT_FALSE(model.state().error);
}

TEST(EditScheduleViewModelTest, UnstoredPayloadIsNewAndKeepsItsIdentity)
{
    ScheduleWorld world;
    SessionSchedule filledIn;
    filledIn.id = QUuid::createUuid();
    filledIn.groupId = world.groups[1].id;
    filledIn.weekdays = { 4 };
    // 23:00 plus 120 minutes is 1500, which wraps to 1500 - 1440 = 60, the end minute expected
    // below.
    filledIn.startMinute = 1380;
    filledIn.durationMinutes = 120;
    filledIn.isActive = false;
    // With an old creation time and the switch off, the comparison after save() would show either
    // one being reset to now or to on.
    filledIn.createdAt = world.now().addDays(-3);
    EditScheduleViewModel model(filledIn, world.schedules, world.appGroups, world.viewManager);
    EXPECT_TRUE(model.state().isNew);
    EXPECT_EQ(model.state().endMinute, 60);
    model.save();
    ASSERT_EQ(world.schedules.schedules().size(), 1);
    EXPECT_EQ(world.schedules.schedules().first(), filledIn);
    EXPECT_FALSE(model.state().isNew);
}

TEST(EditScheduleViewModelTest, SkipOutlivesCancelAndDeleteCloses)
{
    ScheduleWorld world;
    const SessionSchedule schedule = world.store({ 2 }, 540, 60);
    const SessionSchedule off = world.store({ 3 }, 540, 60, 1, false);
    EditScheduleViewModel offModel(off, world.schedules, world.appGroups, world.viewManager);
    EXPECT_FALSE(offModel.state().nextOccurrence.has_value());

    world.viewManager.present(SchedulesPopups::editSchedule(schedule));
    EditScheduleViewModel model(schedule, world.schedules, world.appGroups, world.viewManager);
    const auto next = model.state().nextOccurrence;
    ASSERT_TRUE(next.has_value());
    EXPECT_FALSE(next->isSkipped);
    // The skip goes to the service at once and isn't part of the draft, which is why cancel()
    // below doesn't undo it.
    model.toggleSkipNextOccurrence();
    ASSERT_TRUE(model.state().nextOccurrence.has_value());
    // The skipped start stays the one shown; the line doesn't move on to the week after.
    EXPECT_EQ(model.state().nextOccurrence->start, next->start);
    EXPECT_TRUE(model.state().nextOccurrence->isSkipped);
    EXPECT_TRUE(model.state().nextText.startsWith(QStringLiteral("Skipping ")));
    model.cancel();
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(world.viewManager.currentPopup().has_value());
    EXPECT_TRUE(world.schedules.isSkipped(schedule.id, next->start));

    EditScheduleViewModel again(schedule, world.schedules, world.appGroups, world.viewManager);
    again.remove();
    EXPECT_EQ(world.schedules.schedules().size(), 1);
    EXPECT_FALSE(world.schedules.isSkipped(schedule.id, next->start));
}

TEST(EditScheduleViewModelTest, AFailedDeleteStaysInThePopup)
{
    ScheduleWorld world;
    const SessionSchedule schedule = world.store({ 2 }, 540, 60);
    // Makes removal fail in the store. The model has to keep the popup open then, or the error in
    // its state would have nowhere to show.
    world.scheduleStore.removeFailure = std::make_exception_ptr(std::runtime_error("disk full"));
    world.viewManager.present(SchedulesPopups::editSchedule(schedule));
    EditScheduleViewModel model(schedule, world.schedules, world.appGroups, world.viewManager);
    model.remove();
    EXPECT_TRUE(model.state().error);
    EXPECT_TRUE(world.viewManager.currentPopup().has_value());
}

TEST(EditScheduleViewModelTest, StateIsPublishedOnlyWhenWhatItShowsChanges)
{
    ScheduleWorld world;
    const SessionSchedule schedule = world.store({ 2 }, 540, 60);
    EditScheduleViewModel model(schedule, world.schedules, world.appGroups, world.viewManager);
    QSignalSpy spy(&model, &EditScheduleViewModel::stateChanged);

    model.setStartMinute(540); // as it is
    // The stored end is 540 + 60 = 600, so this too sets what is already there and no signal goes
    // out.
    model.setEndMinute(600);
    EXPECT_EQ(spy.size(), 0);
    model.setEndMinute(660);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.last().at(0).value<EditScheduleViewModel::State>(), model.state());
    EXPECT_EQ(model.state().lengthText, QStringLiteral("Locks for 2h."));

    // A change in the services is worked into the state: skipping words the next-start line anew.
    model.toggleSkipNextOccurrence();
    ASSERT_EQ(spy.size(), 2);
    ASSERT_TRUE(model.state().nextOccurrence.has_value());
    EXPECT_TRUE(model.state().nextOccurrence->isSkipped);
    EXPECT_TRUE(model.state().nextText.startsWith(QStringLiteral("Skipping ")));
}
