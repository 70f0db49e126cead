#include "Tarnwick_Mac/Screens/Shell/MainWindow.h"

#include "TarnwickCore/Settings.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "Tarnwick_Mac/Shell/ShellSettings.h"

#include <QEvent>

namespace tarnwick {

MainWindow::MainWindow(ContentView::Collaborators collaborators, QWidget* parent)
    : QMainWindow(parent)
    , m_content(new ContentView(std::move(collaborators), this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(titleText());
    setCentralWidget(m_content);
    setMinimumSize(minimumWindowSize);
    resize(defaultWindowSize);
    ThemeEnvironment::applyTo(this);
}

void MainWindow::keepPlacementIn(Settings& settings)
{
    m_placement = nullptr; // restoring moves the window: that is no change to remember
    const QByteArray saved = settings.get(ShellSettings::mainWindowGeometry);
    // Qt's record also brings back a maximised or full-screen state and keeps the window on a screen.
    if (saved.isEmpty() || !restoreGeometry(saved))
        resize(defaultWindowSize);
    m_placement = &settings;
}

void MainWindow::rememberPlacement(bool hiding)
{
    // Only a window on screen has a place worth keeping; a minimised one keeps its last normal place.
    if (!m_placement || !(isVisible() || hiding) || isMinimized())
        return;
    m_placement->set(ShellSettings::mainWindowGeometry, saveGeometry());
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    rememberPlacement();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    rememberPlacement();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        rememberPlacement();
}

void MainWindow::hideEvent(QHideEvent* event)
{
    rememberPlacement(true); // closing to the tray keeps the last place
    QMainWindow::hideEvent(event);
}

} // namespace tarnwick
