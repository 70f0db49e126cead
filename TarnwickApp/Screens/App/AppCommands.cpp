/*
 * Creates three menu actions and turns their triggers into signals. Showing the window and
 * quitting are only requested here, and whoever listens to windowRequested and quitRequested does
 * the work. The actions are children of this object and go away with it.
 */
#include "TarnwickApp/Screens/App/AppCommands.h"

#include "TarnwickApp/Screens/App/AppIds.h"
#include "TarnwickApp/Shell/AppPage.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/AppLanguage.h"
#include "TarnwickCore/Localization.h"

#include <QAction>

namespace tarnwick {

namespace {

QAction* makeAction(QObject* parent, const char* objectName, const QString& text)
{
    auto* action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

} // namespace

AppCommands::AppCommands(ViewManager& viewManager, QObject* parent)
    : QObject(parent)
{
    // The desktop's language: menus keep their titles when the program's own language changes.
    const AppLanguage language = currentAppLanguage();
    m_settings = makeAction(
        this, AppIds::settingsAction, localizedIn(language, "Mac", "app.menu.settings", "Settings…"));
    m_settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    // An explicit role tells Qt where the item belongs in a macOS application menu. Without it Qt
    // guesses from the title, which translated wording can defeat.
    m_settings->setMenuRole(QAction::PreferencesRole);
    m_openWindow = makeAction(
        this, AppIds::openWindowAction, localizedIn(language, "Mac", "app.menu.openWindow", "Open Tarnwick"));
    m_quit = makeAction(
        this, AppIds::quitAction, localizedIn(language, "Mac", "app.menu.quit", "Quit Tarnwick"));
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quit->setMenuRole(QAction::QuitRole);

    // The page is chosen before the window is asked for, so it comes up on the settings. The view
    // manager is captured by reference and must outlive this object.
    connect(m_settings, &QAction::triggered, this, [this, &viewManager] {
        viewManager.showPage(AppPage::settings);
        Q_EMIT windowRequested();
    });
    connect(m_openWindow, &QAction::triggered, this, &AppCommands::windowRequested);
    connect(m_quit, &QAction::triggered, this, &AppCommands::quitRequested);
}

} // namespace tarnwick
