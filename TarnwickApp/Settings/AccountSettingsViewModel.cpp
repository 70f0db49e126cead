/*
 * Merges two sources into one state for the account section: the account snapshot gives status,
 * name, picture and Apple address, and the auth service gives the linked providers and the email
 * address. A change signal from either source leads to `refresh`, which rebuilds the state from
 * scratch. The slots change nothing themselves; they only present popups, and the result comes
 * back through those signals.
 */
#include "TarnwickApp/Settings/AccountSettingsViewModel.h"

#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Shell/AccountSource.h"
#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

AccountSettingsViewModel::AccountSettingsViewModel(
    AccountSource& account, const AuthService& authService, ViewManager& viewManager, QObject* parent)
    : QObject(parent)
    , m_account(account)
    , m_authService(authService)
    , m_viewManager(viewManager)
{
    connect(&account, &AccountSource::accountChanged, this, &AccountSettingsViewModel::refresh);
    connect(&authService, &AuthService::linkedAuthAccountsChanged, this, &AccountSettingsViewModel::refresh);
    connect(&authService, &AuthService::accountChanged, this, &AccountSettingsViewModel::refresh);
    refresh();
}

void AccountSettingsViewModel::signIn()
{
    m_viewManager.present(AccountPopups::signIn(), true);
}

void AccountSettingsViewModel::editUsername()
{
    // Editing needs an account, so the request is ignored in every other status, loading included.
    // `editPicture` and `signOut` keep the same rule.
    if (m_state.status == AccountSnapshot::Status::signedIn)
        m_viewManager.present(AccountPopups::editUsername(), true);
}

void AccountSettingsViewModel::editPicture()
{
    if (m_state.status == AccountSnapshot::Status::signedIn)
        m_viewManager.present(AccountPopups::editProfilePicture(), true);
}

void AccountSettingsViewModel::signOut()
{
    if (m_state.status == AccountSnapshot::Status::signedIn)
        m_viewManager.present(AccountPopups::signOutConfirmation(), true);
}

void AccountSettingsViewModel::refresh()
{
    const AccountSnapshot snapshot = m_account.account();
    // Starting from an empty state means that nothing of the former account survives a sign-out.
    State next;
    next.status = snapshot.status;
    if (snapshot.status == AccountSnapshot::Status::signedIn) {
        next.username = snapshot.username;
        next.avatarPath = snapshot.avatarPath;
        const auto& linked = m_authService.linkedAuthAccounts();
        // Connected means the provider is linked; the account's own address plays no part in it.
        next.isEmailConnected = linked.count(LinkedAuthProvider::email) != 0;
        next.isAppleConnected = linked.count(LinkedAuthProvider::apple) != 0;
        // With only Apple linked, the email row stays empty even if the account has an address.
        if (next.isEmailConnected && m_authService.account())
            next.email = m_authService.account()->email;
        next.appleEmail = snapshot.appleEmail;
    }
    // One account change can raise several of the connected signals; those that bring nothing new
    // end here.
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
