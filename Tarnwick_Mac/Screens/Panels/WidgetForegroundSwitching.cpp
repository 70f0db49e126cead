/*
 * Raises the program's own main window, taken as the first QMainWindow among the top-level
 * widgets.
 */
#include "Tarnwick_Mac/Screens/Panels/WidgetForegroundSwitching.h"

#include "Tarnwick_Mac/MacLog.h"

#include <QApplication>
#include <QMainWindow>

namespace tarnwick {

bool WidgetForegroundSwitching::bringApplicationForward(const QString&)
{
    qCDebug(lcMac) << "bringing another application forward is not supported on this desktop";
    return false;
}

void WidgetForegroundSwitching::bringThisApplicationForward()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(widget))
            continue;
        // show() would leave a minimised window minimised, so that case needs showNormal() before
        // raising and activating.
        if (widget->isMinimized())
            widget->showNormal();
        else
            widget->show();
        widget->raise();
        widget->activateWindow();
        return;
    }
}

} // namespace tarnwick
