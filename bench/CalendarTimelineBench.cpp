/*
 * Times the building, laying out and painting of the calendar's day and week views, filled with
 * 200 and 1,000 generated events. The inputs are made once before the timed loop; each iteration
 * then builds fresh CalendarDay models and, except where the model alone is timed, hands them to a
 * widget that lives through the whole loop. Dates, time zone and the current moment are fixed,
 * which keeps the events in the same places on every run. The widgets need a QApplication to exist
 * first, as bench/BenchWidgetsMain.cpp arranges.
 */
#include "TarnwickApp/Calendar/CalendarDay.h"
#include "TarnwickApp/Calendar/CalendarWeek.h"
#include "TarnwickApp/Screens/Calendar/CalendarTimelineCanvas.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekGrid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace tarnwick {
namespace {

// A crowded Wednesday: 200 events between 07:00 and 22:00 that overlap in runs, and 20 schedules.
CalendarDay::Inputs crowdedInputs()
{
    CalendarDay::Inputs inputs;
    AppGroup group;
    group.id = QUuid::createUuid();
    group.name = QStringLiteral("Social");
    inputs.groups = { group };
    for (int i = 0; i < 20; ++i) {
        SessionSchedule schedule;
        schedule.id = QUuid::createUuid();
        schedule.groupId = group.id;
        schedule.weekdays = { 4 };
        // Starts are 45 minutes apart while lengths cycle through 30, 45, 60 and 75, so the two
        // longer ones run into the schedule after them: number 2 lasts from 08:30 to 09:30 and
        // number 3 starts at 09:15.
        schedule.startMinute = 7 * 60 + i * 45;
        schedule.durationMinutes = 30 + (i % 4) * 15;
        inputs.schedules.append(schedule);
    }
    const QDateTime morning(QDate(2027, 3, 3), QTime(7, 0), QTimeZone::utc());
    for (int i = 0; i < 200; ++i) {
        platform::CalendarEvent event;
        // A start every 4 minutes with a mean length of 45 keeps about 11 events running at once.
        // The last starts at 20:16 and ends at 21:31, so none crosses midnight.
        event.start = morning.addSecs(qint64(i) * 4 * 60);
        event.end = event.start.addSecs(qint64(15 + (i % 5) * 15) * 60);
        // The id is made from the start as well as the name, so the start has to be set first.
        event.id = platform::CalendarEvent::occurrenceId(QStringLiteral("event-%1").arg(i), event.start);
        event.title = QStringLiteral("Meeting %1").arg(i);
        event.calendarId = QStringLiteral("work");
        event.calendarName = QStringLiteral("Work");
        inputs.events.append(event);
    }
    return inputs;
}

// The day laid out afresh (lanes included) and painted once at the day view's width.
void BM_CalendarTimelineLayoutAndPaint(benchmark::State& state)
{
    const CalendarDay::Inputs inputs = crowdedInputs();
    const UserCalendar calendar { QTimeZone::utc(), Qt::Monday };
    const QDateTime now(QDate(2027, 3, 3), QTime(10, 0), QTimeZone::utc());
    CalendarTimelineCanvas canvas;
    canvas.resize(900, 400);
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const CalendarDay day = CalendarDay::make(now, now, inputs, calendar);
        canvas.setDay(day, now, CalendarEventsRow { CalendarEventsRow::Kind::connected });
        // Checked after setDay, in case the canvas has another size by then; a smaller image would
        // cut the picture off. While the size holds, the image is reused and no allocation is
        // timed.
        if (image.size() != canvas.size())
            image = QImage(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        // The image outlives the iteration, so without this each frame would be drawn over the one
        // before.
        image.fill(Qt::transparent);
        canvas.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_CalendarTimelineLayoutAndPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The day model alone: the share of the figure above that is not painting.
void BM_CalendarDayMake(benchmark::State& state)
{
    const CalendarDay::Inputs inputs = crowdedInputs();
    const UserCalendar calendar { QTimeZone::utc(), Qt::Monday };
    const QDateTime now(QDate(2027, 3, 3), QTime(10, 0), QTimeZone::utc());
    // Only the model is built here; the cost of setDay stays in the benchmark above.
    for (auto _ : state)
        benchmark::DoNotOptimize(CalendarDay::make(now, now, inputs, calendar));
}
BENCHMARK(BM_CalendarDayMake)->Unit(benchmark::kMillisecond);

// A crowded week: 1,000 events spread over its seven days, in overlapping runs.
CalendarDay::Inputs crowdedWeekInputs()
{
    CalendarDay::Inputs inputs;
    const QDateTime monday(QDate(2027, 3, 1), QTime(7, 0), QTimeZone::utc());
    for (int i = 0; i < 1000; ++i) {
        platform::CalendarEvent event;
        // The remainder picks the day and the quotient the 6-minute slot: event 10 falls on
        // Thursday at 07:06 and, with 10 % 4 = 2, lasts 45 minutes. Six days get 143 events and
        // Sunday 142.
        event.start = monday.addDays(i % 7).addSecs(qint64(i / 7) * 6 * 60);
        event.end = event.start.addSecs(qint64(15 + (i % 4) * 15) * 60);
        event.id = platform::CalendarEvent::occurrenceId(QStringLiteral("week-%1").arg(i), event.start);
        event.title = QStringLiteral("Meeting %1").arg(i);
        event.calendarId = QStringLiteral("work");
        event.calendarName = QStringLiteral("Work");
        inputs.events.append(event);
    }
    return inputs;
}

// The week grid laid out afresh: seven day models (lanes included) and every tile placed.
void BM_CalendarWeekLayout(benchmark::State& state)
{
    const CalendarDay::Inputs inputs = crowdedWeekInputs();
    const UserCalendar calendar { QTimeZone::utc(), Qt::Monday };
    const QDateTime now(QDate(2027, 3, 3), QTime(10, 0), QTimeZone::utc());
    CalendarWeekGrid grid;
    grid.resize(1000, 500);
    for (auto _ : state) {
        QList<CalendarDay> days;
        // As now is a Wednesday, offsets -2 to 4 give Monday 1 to Sunday 7 March, the days the
        // inputs fill. Only the first argument moves; the current moment is the same for all
        // seven, and each call gets the full list of 1,000 events.
        for (int i = 0; i < 7; ++i)
            days.append(CalendarDay::make(now.addDays(i - 2), now, inputs, calendar));
        grid.setWeek(days, now, calendar);
        benchmark::DoNotOptimize(grid.tileRect(QString()));
    }
}
BENCHMARK(BM_CalendarWeekLayout)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same week painted once, as a first showing would.
void BM_CalendarWeekLayoutAndPaint(benchmark::State& state)
{
    const CalendarDay::Inputs inputs = crowdedWeekInputs();
    const UserCalendar calendar { QTimeZone::utc(), Qt::Monday };
    const QDateTime now(QDate(2027, 3, 3), QTime(10, 0), QTimeZone::utc());
    CalendarWeekGrid grid;
    grid.resize(1000, 500);
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QList<CalendarDay> days;
        for (int i = 0; i < 7; ++i)
            days.append(CalendarDay::make(now.addDays(i - 2), now, inputs, calendar));
        grid.setWeek(days, now, calendar);
        if (image.size() != grid.size())
            image = QImage(grid.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // This and the clearing above are what the loop does beyond BM_CalendarWeekLayout, so the
        // gap between the two figures is roughly the cost of painting.
        grid.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_CalendarWeekLayoutAndPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace tarnwick
