#pragma once

#include <QObject>

class QAction;

namespace tarnwick {

class AppUpdater;
class ViewManager;

// The commands of the main window's menus and of the menu-bar window: "Settings…" (Ctrl+,) shows
// the settings page, "Check for Updates…" asks the updater (enabled only while it can check), and
// opening the window and quitting. Titles follow the desktop's language, not the program's own
// language preference, and are fixed when the commands are built. Main thread.
class AppCommands final : public QObject
{
    Q_OBJECT

public:
    AppCommands(ViewManager& viewManager, AppUpdater& updater, QObject* parent = nullptr);

    QAction* settings() const { return m_settings; }
    QAction* checkForUpdates() const { return m_checkForUpdates; }
    QAction* openWindow() const { return m_openWindow; }
    QAction* quit() const { return m_quit; }

Q_SIGNALS:
    // The main window should come forward (it is built and shown when needed).
    void windowRequested();
    void quitRequested();

private:
    QAction* m_settings;
    QAction* m_checkForUpdates;
    QAction* m_openWindow;
    QAction* m_quit;
};

} // namespace tarnwick
