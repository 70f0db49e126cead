#pragma once

#include "TarnwickApp/Shell/AppPage.h"

#include <QDateTime>

namespace tarnwick {

class CalendarViewModel;
class ViewManager;

// The id the calendar page is registered and opened under.
inline const AppPage calendarPageId { QStringLiteral("calendar") };

// A day another page asks the calendar to open on, carried as the calendar page's detail until the
// calendar takes it.
struct CalendarDayTarget
{
    QDateTime date;

    bool operator==(const CalendarDayTarget&) const = default;
};

// Shows the calendar page in day mode on `date`.
void openCalendarOnDay(ViewManager& viewManager, const QDateTime& date);
// Opens `calendar` on the day asked for, when one waits as the current detail, and clears it; false
// when none waits.
bool takeCalendarDayTarget(ViewManager& viewManager, CalendarViewModel& calendar);

} // namespace tarnwick
