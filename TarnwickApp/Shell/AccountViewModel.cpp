/*
 * Joins the account and the shown page into one state value for the tile. Both change signals lead
 * to `refresh`, which rereads both sources and emits when the joined value differs. The two open
 * actions only call the navigation; the state follows when its signal comes back.
 */
#include "TarnwickApp/Shell/AccountViewModel.h"

#include "TarnwickApp/Shell/AccountSource.h"
#include "TarnwickApp/Shell/AccountTileNavigation.h"

namespace tarnwick {

AccountViewModel::AccountViewModel(AccountSource& account, AccountTileNavigation& navigation, QObject* parent)
    : QObject(parent)
    , m_account(account)
    , m_navigation(navigation)
    , m_state { account.account(), navigation.isSettingsPageShown() }
{
    connect(&m_account, &AccountSource::accountChanged, this, &AccountViewModel::refresh);
    connect(
        &m_navigation, &AccountTileNavigation::settingsPageShownChanged, this, &AccountViewModel::refresh);
}

std::optional<QString> AccountViewModel::appleEmail() const
{
    // Answers from the mirrored state, and hides an email left in a snapshot of any other status.
    if (m_state.account.status != AccountSnapshot::Status::signedIn)
        return std::nullopt;
    return m_state.account.appleEmail;
}

void AccountViewModel::openAccount()
{
    // Read afresh: a click may come before the change signal reached us.
    switch (m_account.account().status) {
    case AccountSnapshot::Status::signedIn:
        m_navigation.openAccountSettings();
        break;
    case AccountSnapshot::Status::signedOut:
        m_navigation.presentSignIn();
        break;
    case AccountSnapshot::Status::loading:
    case AccountSnapshot::Status::unavailable:
        break;
    }
}

void AccountViewModel::openSettings()
{
    m_navigation.showSettingsPage();
}

void AccountViewModel::refresh()
{
    State next { m_account.account(), m_navigation.isSettingsPageShown() };
    // Signed out with the page going from hidden to shown emits once; a repeated signal with equal
    // values stops here.
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
