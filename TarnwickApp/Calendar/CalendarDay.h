#pragma once

#include "Platform/Calendar/CalendarEvent.h"
#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Calendar/CalendarItem.h"
#include "TarnwickApp/Schedules/SessionSchedule.h"
#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Sessions/UserCalendar.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>
#include <optional>
#include <utility>

namespace tarnwick {

// One calendar day laid out: its schedule occurrences, sessions and timed events each in lanes (items
// that overlap sit side by side), its all-day events apart, and the whole hours a timeline spans.
struct CalendarDay
{
    using SkippedMap = QHash<QUuid, QSet<QDateTime>>;

    struct Inputs
    {
        QList<SessionSchedule> schedules;
        QList<AppGroup> groups; // every group but the always-allowed one
        QList<LockSession> sessions; // ended sessions; running ones here are ignored
        std::optional<LockSession> activeSession;
        SkippedMap skipped;
        QList<platform::CalendarEvent> events;
    };

    QDateTime start;
    QDateTime end;
    bool isToday = false;
    QList<CalendarItem> schedules;
    QList<CalendarItem> sessions;
    QList<CalendarItem> events;
    QList<CalendarItem> allDay;
    int firstHour = 7; // included
    int endHour = 22; // excluded

    // The day of `date` as it stands at `now`. Pure.
    static CalendarDay make(
        const QDateTime& date, const QDateTime& now, const Inputs& inputs, const UserCalendar& calendar);

    // Gives overlapping items lanes side by side (items shorter than 30 minutes count as 30), then
    // orders them by start, ties by lane.
    static void assignLanes(QList<CalendarItem>& items, const QDateTime& dayStart, const QDateTime& dayEnd);
    // A copy with lanes laid out afresh, for mixed lists.
    static QList<CalendarItem> relayLanes(
        QList<CalendarItem> items, const QDateTime& dayStart, const QDateTime& dayEnd);

    // Schedules, sessions and events in one list by start, ties by id.
    QList<CalendarItem> timedItems() const;
    // The item's span cut to the day.
    std::pair<QDateTime, QDateTime> clippedSpan(const CalendarItem& item) const;
    double lockedSeconds() const;
    double scheduledSeconds() const;
    int lockCount() const;

    bool operator==(const CalendarDay&) const = default;
};

// Minutes on the quarter-hour grid within 0...1440, halves away from zero.
int snapMinutes(int minutes);

// A free hour for a new schedule on the date's weekday: from the next quarter hour today (09:00 on
// other days), moving on by quarter hours past the active schedules.
std::pair<int, int> suggestedScheduleSlot(const QDateTime& date, const QDateTime& now,
    const QList<SessionSchedule>& schedules, const UserCalendar& calendar);

} // namespace tarnwick
