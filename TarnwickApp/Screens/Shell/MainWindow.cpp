#include "TarnwickApp/Screens/Shell/MainWindow.h"

#include "TarnwickApp/Shell/ShellSettings.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <utility>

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

namespace tarnwick {

void MainWindow::reportFirstPaintTo(const QString& path)
{
    if (path.isEmpty() || !m_firstPaintFile.isEmpty())
        return;
    m_firstPaintFile = path;
    // The children paint, not the window itself: every paint event passes the application.
    qApp->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_firstPaintFile.isEmpty() && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this
        && m_content->gate() != ContentView::Gate::loading) {
        qApp->removeEventFilter(this);
        // The backing store is flushed to the screen after the last widget of this paint: the time is
        // taken from the event loop, once that is done.
        QTimer::singleShot(0, this, [path = std::exchange(m_firstPaintFile, QString()).toLocal8Bit()] {
            timespec now {};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            if (std::FILE* file = std::fopen(path.constData(), "w")) {
                std::fprintf(file, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
                std::fclose(file);
            }
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tarnwick
