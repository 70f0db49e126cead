/*
 * Lets the account tile navigate without knowing the ViewManager: requests are passed straight on,
 * and page changes come back as settingsPageShownChanged. The ViewManager is held by reference and
 * must outlive this object.
 */
#include "Tarnwick_Mac/Account/ViewManagerAccountTileNavigation.h"

#include "Tarnwick_Mac/Account/AccountPopups.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {

ViewManagerAccountTileNavigation::ViewManagerAccountTileNavigation(ViewManager& viewManager, QObject* parent)
    : AccountTileNavigation(parent)
    , m_viewManager(viewManager)
{
    // Forwarded for every page change, even between two other pages, so listeners should ask
    // isSettingsPageShown() again.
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
