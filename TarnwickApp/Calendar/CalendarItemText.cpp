/*
 * Turns one calendar item into what a screen shows for it: title, times, status words, a detail
 * line, a symbol and colour tokens. The functions keep no state between calls and work from their
 * arguments. The item's kind is looked at before its status, so an event has a fixed symbol and
 * fixed colours, while those of schedules and sessions follow their status. The summary is put
 * together from the title, range, status and detail functions, and the tile from the symbol and
 * accent functions, so a change to one of these shows there too.
 */
#include "TarnwickApp/Calendar/CalendarItemText.h"

#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Schedules/ScheduleText.h"

#include <QLocale>
#include <QStringList>

namespace tarnwick {

namespace {

using Kind = CalendarItem::Kind;
using Status = CalendarItem::Status;

const QString separator = QStringLiteral(" · ");

// Names of days and months in the program's language, not the desktop's.
QLocale namesLocale()
{
    return wordingLocale();
}

// Splits the statuses into those that are over and those still ahead or running. detailText relies
// on it to write an "ended" time for finished items alone. The switch has no default, so a
// compiler can warn here when a status is added.
bool isOutcome(Status status)
{
    switch (status) {
    case Status::completed:
    case Status::unlocked:
    case Status::endedEarly:
    case Status::emergency:
    case Status::missed:
    case Status::skipped:
    case Status::passed:
        return true;
    case Status::upcoming:
    case Status::notStarted:
    case Status::live:
        return false;
    }
    return false;
}

// Token paths for one item's colours, chosen together so that they match. The pointers refer to
// string literals, which last as long as the program, so the struct can be returned by value.
struct Colours
{
    const char* accent;
    const char* capsuleFill;
    const char* capsuleText;
    const char* statusText;
};

Colours coloursOf(const CalendarItem& item)
{
    // Events leave here before their status is read, so a running event doesn't take the brand
    // fill that marks a running lock.
    if (item.kind == Kind::event)
        return { "ds.text.secondary", "ds.border.input", "ds.text.link", "ds.text.link" };
    switch (item.status) {
    case Status::upcoming:
    case Status::notStarted:
        return { "ds.brand.indigo", "ds.border.input", "ds.text.link", "ds.text.link" };
    case Status::live:
        return { "ds.brand.indigo", "ds.brand.indigo", "ds.text.onBrand", "ds.text.link" };
    case Status::completed:
    case Status::unlocked:
        return { "ds.status.successText", "ds.status.successBackground", "ds.status.successText",
            "ds.status.successText" };
    case Status::endedEarly:
        return { "ds.status.warningText", "ds.status.warningBackground", "ds.status.warningText",
            "ds.status.warningText" };
    case Status::emergency:
        return { "ds.status.errorText", "ds.status.errorBackground", "ds.status.errorText",
            "ds.status.errorText" };
    case Status::missed:
    case Status::skipped:
    case Status::passed:
        return { "ds.text.tertiary", "ds.surface.raised", "ds.text.secondary", "ds.text.secondary" };
    }
    // Reached only when the status holds none of the listed values; it then gets the same muted
    // set as a missed item.
    return { "ds.text.tertiary", "ds.surface.raised", "ds.text.secondary", "ds.text.secondary" };
}

} // namespace

// Converts the moment to the calendar's time zone before the date is dropped, so one instant gives
// the same clock time whatever zone the QDateTime was built in.
QString CalendarItemText::timeText(const QDateTime& time, const UserCalendar& calendar)
{
    // The clock stays the user's, whatever the program's language.
    return clockTimeText(time.toTimeZone(calendar.timeZone).time(), QLocale());
}

QString CalendarItemText::displayTitle(const CalendarItem& item)
{
    if (item.kind == Kind::event) {
        if (item.title && !item.title->isEmpty())
            return *item.title;
        return localized("Mac", "calendar.event.untitled", "Untitled event");
    }
    if (item.title)
        return *item.title;
    return localized("Mac", "schedules.row.groupMissing", "Deleted app group");
}

// Both ends are bare clock times, so an item that crosses midnight reads like 23:00 – 01:00, with
// nothing to mark the second day.
QString CalendarItemText::timeRangeText(const CalendarItem& item, const UserCalendar& calendar)
{
    return timeText(item.start, calendar) + QStringLiteral(" – ") + timeText(item.end, calendar);
}

// Returns the key and English text unresolved; summaryText resolves them. No value means there is
// nothing to label: an event that isn't running, or an item whose status is passed.
std::optional<LocalizedText> CalendarItemText::statusLabel(const CalendarItem& item)
{
    if (item.kind == Kind::event) {
        if (item.status == Status::live)
            return LocalizedText { "Mac", "calendar.status.now", "Now" };
        return std::nullopt;
    }
    switch (item.status) {
    case Status::upcoming:
        return LocalizedText { "Mac", "calendar.status.upcoming", "Coming up" };
    case Status::notStarted:
        return LocalizedText { "Mac", "calendar.status.notStarted", "Not started" };
    case Status::live:
        return LocalizedText { "Mac", "calendar.status.live", "Locked now" };
    case Status::completed:
        return LocalizedText { "Mac", "sessions.outcome.completed", "Completed" };
    case Status::unlocked:
        return LocalizedText { "Mac", "sessions.outcome.unlocked", "Unlocked" };
    case Status::endedEarly:
        return LocalizedText { "Mac", "sessions.outcome.endedEarly", "Ended early" };
    case Status::emergency:
        return LocalizedText { "Mac", "sessions.outcome.emergency", "Emergency exit" };
    case Status::missed:
        return LocalizedText { "Mac", "calendar.status.missed", "Missed" };
    case Status::skipped:
        return LocalizedText { "Mac", "calendar.status.skipped", "Skipped" };
    case Status::passed:
        return std::nullopt;
    }
    return std::nullopt;
}

// Gathers only the parts that apply and joins them at the end, so a part left out leaves no stray
// separator. An event without a calendar name gives an empty string.
QString CalendarItemText::detailText(
    const CalendarItem& item, const QDateTime& now, const UserCalendar& calendar)
{
    QStringList parts;
    switch (item.kind) {
    case Kind::schedule:
        parts << localized("Mac", "calendar.detail.schedule", "Schedule");
        // A lock that began less than a minute after the planned start counts as on time: for a
        // 9:00 start, 9:00:59 adds nothing and 9:01:00 adds the time.
        if (item.lockedFrom && item.start.secsTo(*item.lockedFrom) >= 60)
            parts << localized("Mac", "calendar.detail.started", "started %1")
                         .arg(timeText(*item.lockedFrom, calendar));
        // The difference is positive when the lock ended before the planned end, so only an early
        // finish is mentioned. Planned for 10:00 and ended at 9:40 gives 1200 seconds, which
        // passes the limit of 60.
        if (isOutcome(item.status) && item.lockedUntil && item.lockedUntil->secsTo(item.end) >= 60)
            parts << localized("Mac", "calendar.detail.ended", "ended %1")
                         .arg(timeText(*item.lockedUntil, calendar));
        if (item.status == Status::notStarted)
            parts << localized("Mac", "calendar.detail.waiting", "starts when the session running now ends");
        break;
    case Kind::session: {
        // Without a lockedUntil the length is counted up to now, so the duration of a running
        // session grows each time the text is built.
        const QDateTime until = item.lockedUntil.value_or(now);
        // The division cuts to whole minutes: 25 minutes 50 seconds is 1550000 ms and gives 25.
        parts << formattedDuration(int(item.start.msecsTo(until) / 60000));
        if (item.isStrict)
            parts << localized("Mac", "calendar.detail.strict", "strict");
        if (item.scheduleId)
            parts << localized("Mac", "calendar.detail.fromSchedule", "from a schedule");
        // A live session past its planned end has no ending time left to name.
        if (item.status == Status::live && item.end <= now)
            parts << localized("Mac", "calendar.untilUnlocked", "until you unlock it");
        break;
    }
    case Kind::event:
        if (item.calendarName && !item.calendarName->isEmpty())
            parts << *item.calendarName;
        break;
    }
    return parts.join(separator);
}

QString CalendarItemText::summaryText(
    const CalendarItem& item, const QDateTime& now, const UserCalendar& calendar)
{
    const auto label = statusLabel(item);
    QStringList parts { displayTitle(item), timeRangeText(item, calendar),
        label ? label->resolve() : QString(), detailText(item, now, calendar) };
    // A null QString equals an empty one, so this removes a missing status label and an empty
    // detail alike, and the join gets no doubled separators.
    parts.removeAll(QString());
    return parts.join(separator);
}

QString CalendarItemText::skipLabel(
    const CalendarItem& item, const QDateTime& now, const UserCalendar& calendar)
{
    const QDate startDay = calendar.dateOf(item.start);
    // Counts calendar dates, not elapsed hours: at 23:00, an item that starts at 00:30 is one day
    // away and reads "Skip Tomorrow".
    const qint64 days = calendar.dateOf(now).daysTo(startDay);
    if (days == 0)
        return localized("Mac", "calendar.skip.today", "Skip Today");
    if (days == 1)
        return localized("Mac", "calendar.skip.tomorrow", "Skip Tomorrow");
    const QLocale locale = namesLocale();
    // Up to six days ahead a weekday name points to one day. At seven it would be today's weekday
    // again, so a full date is used, as it is for a start on an earlier day, where days is
    // negative.
    if (days >= 2 && days <= 6)
        return localized("Mac", "calendar.skip.weekday", "Skip %1")
            .arg(locale.dayName(startDay.dayOfWeek(), QLocale::LongFormat));
    return localized("Mac", "calendar.skip.date", "Skip %1").arg(shortDayText(startDay, locale, true));
}

QString CalendarItemText::symbolName(const CalendarItem& item)
{
    if (item.kind == Kind::event)
        return QStringLiteral("calendar");
    switch (item.status) {
    case Status::upcoming:
        // The one status whose symbol also depends on whether the item is a schedule or a session.
        return item.kind == Kind::schedule ? QStringLiteral("calendar.badge.clock")
                                           : QStringLiteral("lock.fill");
    case Status::notStarted:
        return QStringLiteral("hourglass");
    case Status::live:
        return QStringLiteral("lock.fill");
    case Status::completed:
    case Status::unlocked:
        return QStringLiteral("checkmark.seal.fill");
    case Status::endedEarly:
        return QStringLiteral("lock.open.fill");
    case Status::emergency:
        return QStringLiteral("exclamationmark.octagon.fill");
    case Status::missed:
        return QStringLiteral("calendar.badge.exclamationmark");
    case Status::skipped:
        return QStringLiteral("forward.end.fill");
    case Status::passed:
        return QStringLiteral("calendar");
    }
    return QStringLiteral("calendar");
}

QString CalendarItemText::accentColour(const CalendarItem& item)
{
    return QString::fromLatin1(coloursOf(item).accent);
}

QString CalendarItemText::capsuleFillColour(const CalendarItem& item)
{
    return QString::fromLatin1(coloursOf(item).capsuleFill);
}

QString CalendarItemText::capsuleTextColour(const CalendarItem& item)
{
    return QString::fromLatin1(coloursOf(item).capsuleText);
}

QString CalendarItemText::statusTextColour(const CalendarItem& item)
{
    return QString::fromLatin1(coloursOf(item).statusText);
}

CalendarItemText::Tile CalendarItemText::tile(const CalendarItem& item, double size)
{
    // Text colours fill the tile: the card's own colour reads on them in either theme, as text reads on
    // the card. The brand fill keeps the brand's ink.
    const QString fill = accentColour(item);
    // The ink is picked by comparing the fill's token text, so the brand token has to read the
    // same here and in coloursOf; if they differ, the symbol takes the card colour.
    const QString symbol = fill == QLatin1String("ds.brand.indigo") ? QStringLiteral("ds.text.onBrand")
                                                                    : QStringLiteral("ds.surface.card");
    // A tile of size 40 gets a symbol of 20 and a corner radius of 12.
    return Tile { symbolName(item), fill, symbol, 0.5 * size, 0.3 * size };
}

} // namespace tarnwick
