/*
 * Shows a list of calendar actions as a popup menu and runs the callback of the one the user
 * picks.
 */
#include "TarnwickApp/Screens/Calendar/CalendarActionMenu.h"

#include <QAction>
#include <QMenu>

namespace tarnwick {

void showCalendarActionMenu(
    QWidget* owner, const QList<CalendarAction>& actions, const QPoint& globalPosition)
{
    if (actions.isEmpty())
        return;
    QMenu menu(owner);
    for (const CalendarAction& action : actions) {
        QAction* entry = menu.addAction(action.title);
        entry->setObjectName(action.id);
        // Holds its own copy of the callback, which may be empty.
        QObject::connect(entry, &QAction::triggered, &menu, [perform = action.perform] {
            if (perform)
                perform();
        });
    }
    menu.exec(globalPosition);
}

} // namespace tarnwick
