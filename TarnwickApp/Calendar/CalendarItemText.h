#pragma once

#include "TarnwickApp/Calendar/CalendarItem.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickCore/Localization.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tarnwick {

// The words, symbols and colours every calendar screen uses for an item. Times are written in the
// calendar's time zone, in the locale's short style.
class CalendarItemText
{
public:
    // The square tile of an item: a bold symbol half its side on a rounded square.
    struct Tile
    {
        QString symbol;
        QString fillColour;
        QString symbolColour;
        double symbolPointSize = 0;
        double cornerRadius = 0;
        bool operator==(const Tile&) const = default;
    };

    static QString displayTitle(const CalendarItem& item);
    static QString timeRangeText(
        const CalendarItem& item, const UserCalendar& calendar = UserCalendar::current());
    static std::optional<LocalizedText> statusLabel(const CalendarItem& item);
    static QString detailText(const CalendarItem& item, const QDateTime& now,
        const UserCalendar& calendar = UserCalendar::current());
    static QString summaryText(const CalendarItem& item, const QDateTime& now,
        const UserCalendar& calendar = UserCalendar::current());
    static QString skipLabel(const CalendarItem& item, const QDateTime& now,
        const UserCalendar& calendar = UserCalendar::current());
    // Symbol names of the icon set's calendar vocabulary.
    static QString symbolName(const CalendarItem& item);
    // Colour tokens, as paths below the theme's colours ("ds.text.secondary").
    static QString accentColour(const CalendarItem& item);
    static QString capsuleFillColour(const CalendarItem& item);
    static QString capsuleTextColour(const CalendarItem& item);
    static QString statusTextColour(const CalendarItem& item);
    static Tile tile(const CalendarItem& item, double size);

    // A time of day without its date.
    static QString timeText(const QDateTime& time, const UserCalendar& calendar);
};

} // namespace tarnwick
