/*
 * Brings a window to the front by two separate paths: another application's through the workspace,
 * looked up by identifier, and this program's own through the callback given at construction or,
 * without one, through Qt's list of top-level widgets.
 */
#include "TarnwickApp/Screens/Panels/WidgetForegroundSwitching.h"

#include "Platform/Workspace/Workspace.h"
#include "TarnwickApp/AppLog.h"

#include <QApplication>
#include <QMainWindow>

namespace tarnwick {

WidgetForegroundSwitching::WidgetForegroundSwitching(
    platform::Workspace& workspace, std::function<void()> showMainWindow)
    : m_workspace(workspace)
    , m_showMainWindow(std::move(showMainWindow))
{ }

bool WidgetForegroundSwitching::bringApplicationForward(const QString& bundleID)
{
    if (bundleID.isEmpty())
        return false;
    // The first running instance, in the order the applications appeared.
    for (const platform::RunningApplication& application : m_workspace.runningApplications()) {
        // The first match ends the search: its activate() result is the answer, and later
        // instances are not tried.
        if (application.identifier == bundleID && !application.isTerminated)
            return m_workspace.activate(application);
    }
    qCDebug(lcApp) << "The application to bring forward is not running";
    return false;
}

void WidgetForegroundSwitching::bringThisApplicationForward()
{
    if (m_showMainWindow) {
        m_showMainWindow();
        return;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Dialogs, panels and popups are top-level widgets too, so they are passed over; with no
        // main window the loop ends without doing anything.
        if (!qobject_cast<QMainWindow*>(widget))
            continue;
        // show() alone would leave a minimised window minimised.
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
