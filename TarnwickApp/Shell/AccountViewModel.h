#pragma once

#include "TarnwickApp/Shell/AccountSnapshot.h"

#include <QObject>
#include <optional>

namespace tarnwick {

class AccountSource;
class AccountTileNavigation;

// The model behind the account tile at the foot of the sidebar, also read by the settings page's
// account section. It keeps no state of its own: it mirrors the account and the current page.
class AccountViewModel final : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        AccountSnapshot account;
        bool isSettingsSelected = false; // the settings page is shown: the gear looks selected

        bool operator==(const State&) const = default;
    };

    AccountViewModel(AccountSource& account, AccountTileNavigation& navigation, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    // The email of the linked Apple sign-in, when there is one and it carries an email.
    std::optional<QString> appleEmail() const;

public Q_SLOTS:
    // The account button: the account section when signed in, the sign-in popup when signed out;
    // nothing while the first sign-in state is still unknown or where there is no account service.
    void openAccount();
    // The gear: the settings page on the section that was current.
    void openSettings();

Q_SIGNALS:
    void stateChanged(const tarnwick::AccountViewModel::State& state);

private:
    void refresh();

    AccountSource& m_account;
    AccountTileNavigation& m_navigation;
    State m_state;
};

} // namespace tarnwick
