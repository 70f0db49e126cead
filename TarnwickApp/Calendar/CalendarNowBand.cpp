/*
 * Builds the band for one day from its items and the current moment. It first works out whether
 * the day is over, which item is live and which schedule comes next, then fills the texts and the
 * action from these facts, testing over before live and live before next. The result holds copies
 * and has no link back to the day, so it must be made again when time passes or the day changes.
 */
#include "TarnwickApp/Calendar/CalendarNowBand.h"

#include "TarnwickApp/Calendar/CalendarItemText.h"
#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickCore/Localization.h"

#include <QLocale>
#include <algorithm>

namespace tarnwick {
namespace {

using BandStatus = CalendarItem::Status;

QString bandText(const char* key, const char* english)
{
    return localized("Mac", key, english);
}

// Cuts instead of rounding, so a minute counts only once it is complete: 119 seconds gives 1.
int bandWholeMinutes(double seconds)
{
    return int(seconds / 60.0);
}

} // namespace

// Returns the first live item in the order timedItems gives. Running events are passed over,
// because the band speaks of locks.
std::optional<CalendarItem> CalendarNowBand::liveItem(const CalendarDay& day)
{
    for (const CalendarItem& item : day.timedItems()) {
        if (item.status == BandStatus::live && item.kind != CalendarItem::Kind::event)
            return item;
    }
    return std::nullopt;
}

// Scans for the earliest start, so the list needn't be sorted; of two equal starts the first found
// stays. A schedule that starts exactly now no longer counts as next.
std::optional<CalendarItem> CalendarNowBand::nextSchedule(const CalendarDay& day, const QDateTime& now)
{
    std::optional<CalendarItem> next;
    for (const CalendarItem& item : day.schedules) {
        if (item.status != BandStatus::upcoming || item.start <= now)
            continue;
        if (!next || item.start < next->start)
            next = item;
    }
    return next;
}

CalendarNowBand CalendarNowBand::make(
    const CalendarDay& day, const QDateTime& now, const UserCalendar& calendar)
{
    CalendarNowBand band;
    // A day that ends exactly now is already over.
    const bool over = day.end <= now;
    const std::optional<CalendarItem> live = liveItem(day);
    const std::optional<CalendarItem> next = nextSchedule(day, now);
    const int lockCount = day.lockCount();
    const QString lockedText = formattedDuration(bandWholeMinutes(day.lockedSeconds()));
    const QString scheduledText = formattedDuration(bandWholeMinutes(day.scheduledSeconds()));
    const auto timeOf = [&](const QDateTime& time) { return CalendarItemText::timeText(time, calendar); };

    band.symbol = over ? Symbol::past : live ? Symbol::locked : Symbol::clock;
    band.symbolHighlighted = live.has_value();

    const QDate today = calendar.dateOf(now);
    const QDate dayDate = calendar.dateOf(day.start);
    // The first case that holds wins, so the order matters. "NEXT" needs today with a schedule
    // still to come, "TODAY" is today without one, and a day beyond tomorrow is named by its
    // weekday.
    if (over)
        band.kicker = bandText("calendar.now.kicker.past", "LOOKING BACK");
    else if (live)
        band.kicker = bandText("calendar.now.kicker.locked", "LOCKED NOW");
    else if (day.isToday && next)
        band.kicker = bandText("calendar.now.kicker.next", "NEXT");
    else if (day.isToday)
        band.kicker = bandText("calendar.now.kicker.today", "TODAY");
    else if (dayDate == today.addDays(1))
        band.kicker = bandText("calendar.now.kicker.tomorrow", "TOMORROW");
    else
        band.kicker = wordingLocale().dayName(dayDate.dayOfWeek(), QLocale::LongFormat).toUpper();

    // A finished day is summed up by its number of locks. One and several have separate texts, and
    // zero falls through to "Nothing was locked".
    if (over && lockCount == 1)
        band.headline = bandText("sessions.count.one", "1 session");
    else if (over && lockCount > 1)
        band.headline = bandText("sessions.count", "%1 sessions").arg(lockCount);
    else if (over)
        band.headline = bandText("calendar.now.headline.past.none", "Nothing was locked");
    else if (live)
        band.headline
            = bandText("sessions.locked", "%1 is locked").arg(CalendarItemText::displayTitle(*live));
    else if (!next && day.isToday)
        band.headline = bandText("calendar.now.headline.nothingToday", "Nothing else scheduled today");
    else if (!next)
        band.headline = bandText("calendar.now.headline.nothing", "Nothing scheduled");
    else
        band.headline = bandText("calendar.now.headline.next", "%1 locks at %2")
                            .arg(CalendarItemText::displayTitle(*next), timeOf(next->start));

    if (over) {
        band.detail
            = bandText("calendar.now.detail.past", "%1 locked · %2 scheduled").arg(lockedText, scheduledText);
    } else if (live) {
        QStringList parts;
        // Once the planned end has passed, an item that is still live has no time to name, so the
        // text says that it waits for the user.
        if (live->end > now)
            parts << bandText("calendar.now.detail.until", "until %1").arg(timeOf(live->end));
        else
            parts << bandText("calendar.untilUnlocked", "until you unlock it");
        if (live->kind == CalendarItem::Kind::schedule)
            parts << bandText("calendar.now.detail.onSchedule", "on schedule");
        band.detail = parts.join(QStringLiteral(" · "));
    } else if (!next) {
        band.detail = bandText("calendar.now.detail.empty",
            "Drag on the timeline to make a schedule, or take the next free hour.");
    } else if (day.isToday) {
        // Whole minutes are cut, and the result is held at 1 or more so the text can't say "in 0
        // minutes": 40 seconds gives 1 and 150 seconds gives 2.
        const int minutes = std::max(1, int(now.secsTo(next->start) / 60));
        band.detail = bandText("calendar.now.detail.next", "in %1 · until %2")
                          .arg(formattedDuration(minutes), timeOf(next->end));
    } else {
        // On a day other than today a countdown would say little, so the range is shown.
        band.detail = CalendarItemText::timeRangeText(*next, calendar);
    }

    if (over) {
        band.action = Action::none;
    } else if (live) {
        band.action = Action::openSessions;
        band.actionLabel = bandText("calendar.now.openSessions", "Open Sessions");
    } else if (!next) {
        band.action = Action::newSchedule;
        band.actionLabel = localized("Design", "common.button.newSchedule", "New Schedule");
    } else {
        band.action = Action::skip;
        band.actionLabel = CalendarItemText::skipLabel(*next, now, calendar);
        // Set only together with Action::skip, and from the same schedule the label was made from,
        // so the button and the item it skips agree.
        band.skipItem = next;
    }

    band.locked = { lockedText,
        over ? bandText("calendar.now.stat.locked", "locked")
             : bandText("calendar.now.stat.lockedSoFar", "locked so far") };
    band.scheduled = { scheduledText, bandText("calendar.now.stat.scheduled", "scheduled") };
    // The number is written by the default locale. Every count but 1, zero included, takes the
    // plural word.
    band.locks = { QLocale().toString(lockCount),
        lockCount == 1 ? bandText("calendar.now.stat.session", "session")
                       : bandText("calendar.now.stat.sessions", "sessions") };
    return band;
}

} // namespace tarnwick
