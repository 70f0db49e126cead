#pragma once

#include <QObject>

class QAction;

namespace tarnwick {

class ViewManager;

// The commands of the main window's menus and of the tray window: "Settings…" (Ctrl+,) shows
// the settings page, opening the window and quitting. There is no update command: the distribution
// updates the program. Titles follow the desktop's language, not the program's own
// language preference, and are fixed when the commands are built. Main thread.
class AppCommands final : public QObject
{
    Q_OBJECT

public:
    AppCommands(ViewManager& viewManager, QObject* parent = nullptr);

    QAction* settings() const { return m_settings; }
    QAction* openWindow() const { return m_openWindow; }
    QAction* quit() const { return m_quit; }

Q_SIGNALS:
    // The main window should come forward (it is built and shown when needed).
    void windowRequested();
    void quitRequested();

private:
    QAction* m_settings;
    QAction* m_openWindow;
    QAction* m_quit;
};

} // namespace tarnwick
