/*
 * Forwards the account tile's requests to ViewManager and reads the current page back from it,
 * keeping no navigation state of its own. ViewManager is held by reference and has to outlive this
 * object.
 */
#include "TarnwickApp/Account/ViewManagerAccountTileNavigation.h"

#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

ViewManagerAccountTileNavigation::ViewManagerAccountTileNavigation(ViewManager& viewManager, QObject* parent)
    : AccountTileNavigation(parent)
    , m_viewManager(viewManager)
{
    // The relay does not check which page is involved, so it can fire without isSettingsPageShown
    // having changed.
    connect(&viewManager, &ViewManager::currentPageChanged, this,
        &AccountTileNavigation::settingsPageShownChanged);
}

bool ViewManagerAccountTileNavigation::isSettingsPageShown() const
{
    return m_viewManager.currentPage() == AppPage::settings;
}

void ViewManagerAccountTileNavigation::showSettingsPage()
{
    m_viewManager.showPage(AppPage::settings);
}

void ViewManagerAccountTileNavigation::openAccountSettings()
{
    m_viewManager.openSettings(SettingsSection::account);
}

void ViewManagerAccountTileNavigation::presentSignIn()
{
    m_viewManager.present(AccountPopups::signIn(), true);
}

} // namespace tarnwick
