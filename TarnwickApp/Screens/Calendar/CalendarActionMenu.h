#pragma once

#include "TarnwickApp/Calendar/CalendarViewModel.h"

#include <QList>
#include <QPoint>

class QWidget;

namespace tarnwick {

// The menu of an item's actions at `globalPosition`, each entry named by its action's id; nothing
// without actions. Returns once the menu closes.
void showCalendarActionMenu(
    QWidget* owner, const QList<CalendarAction>& actions, const QPoint& globalPosition);

} // namespace tarnwick
