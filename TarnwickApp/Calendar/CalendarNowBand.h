#pragma once

#include "TarnwickApp/Calendar/CalendarDay.h"
#include "TarnwickApp/Calendar/CalendarItem.h"
#include "TarnwickApp/Sessions/UserCalendar.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tarnwick {

// What the band above the timeline says about a day at a moment: what is locked now or next, or how
// a day that is over went, with one action and the day's three figures. Pure.
struct CalendarNowBand
{
    enum class Symbol
    {
        past, // a clock with a circular arrow
        locked,
        clock,
    };
    enum class Action
    {
        none,
        openSessions,
        skip,
        newSchedule,
    };
    struct Figure
    {
        QString value;
        QString label;
        bool operator==(const Figure&) const = default;
    };

    Symbol symbol = Symbol::clock;
    bool symbolHighlighted = false; // the accent colour while something is locked
    QString kicker;
    QString headline;
    QString detail;
    Action action = Action::none;
    QString actionLabel;
    std::optional<CalendarItem> skipItem; // the next schedule, for Action::skip
    Figure locked;
    Figure scheduled;
    Figure locks;

    static CalendarNowBand make(
        const CalendarDay& day, const QDateTime& now, const UserCalendar& calendar = UserCalendar::current());
    static std::optional<CalendarItem> liveItem(const CalendarDay& day);
    static std::optional<CalendarItem> nextSchedule(const CalendarDay& day, const QDateTime& now);

    bool operator==(const CalendarNowBand&) const = default;
};

} // namespace tarnwick
