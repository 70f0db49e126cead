/*
 * Builds a popup frame with one flat button per command action and places it beside a tray icon or
 * the cursor. The actions stay in charge: a button takes its text once, follows the enabled state
 * and triggers the action when clicked. popUpNear measures the frame, keeps it on the screen and
 * then shows it.
 */
#include "Tarnwick_Mac/Screens/App/MenuBarWindow.h"

#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "Tarnwick_Mac/Screens/App/AppCommands.h"
#include "Tarnwick_Mac/Screens/App/AppIds.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace tarnwick {

namespace {

QPushButton* commandButton(QAction* action, QWidget* parent)
{
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(action->objectName() + QStringLiteral(".button"));
    button->setFlat(true);
    button->setEnabled(action->isEnabled());
    QObject::connect(
        action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    // Connected before the constructor adds its own clicked handler, and Qt calls handlers in
    // connection order, so the action is triggered first and the window closes after it.
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

MenuBarWindow::MenuBarWindow(AppCommands& commands, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QString::fromLatin1(AppIds::menuBarWindow));
    setFrameShape(QFrame::StyledPanel);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    auto* layout = new QVBoxLayout(this);
    const int margin = qRound(theme.spacing.sm);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(qRound(theme.spacing.xxs));
    for (QAction* action :
        { commands.openWindow(), commands.settings(), commands.checkForUpdates(), commands.quit() }) {
        QPushButton* button = commandButton(action, this);
        connect(button, &QPushButton::clicked, this, &QWidget::close);
        layout->addWidget(button);
    }
    ThemeEnvironment::applyTo(this);
}

void MenuBarWindow::popUpNear(const QRect& anchor)
{
    adjustSize();
    const QPoint point = anchor.isEmpty() ? QCursor::pos() : anchor.bottomLeft();
    QScreen* screen = QGuiApplication::screenAt(point);
    // With no screen at the point, the area is the window's own rectangle there, and the clamps
    // below leave the point unchanged.
    QRect area = screen ? screen->availableGeometry() : QRect(point, size());
    QPoint topLeft = point;
    // Below a tray at the top, above a tray at the bottom.
    if (!anchor.isEmpty() && anchor.center().y() > area.center().y())
        topLeft.setY(anchor.top() - height());
    // std::clamp needs an upper bound not below the lower one, hence the inner max. In an area
    // from 0 to 1439, a window 200 wide has its left edge at 1239 at most.
    topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - width())));
    topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    move(topLeft);
    show();
    raise();
    activateWindow();
}

} // namespace tarnwick
