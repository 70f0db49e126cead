#pragma once

#include "TarnwickApp/Shell/AccountSnapshot.h"

#include <QObject>
#include <QString>
#include <optional>

namespace tarnwick {

class AccountSource;
class AuthService;
class ViewManager;

// The account section: the sign-in invitation when signed out, a note when the build has no accounts,
// and, signed in, the username, the picture, the connected sign-in methods and the popups that change
// them or sign out.
class AccountSettingsViewModel final : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        AccountSnapshot::Status status = AccountSnapshot::Status::loading;
        QString username;
        QString avatarPath;
        QString email; // shown on the email row when email sign-in is connected
        bool isEmailConnected = false;
        bool isAppleConnected = false;
        std::optional<QString> appleEmail;
        bool operator==(const State&) const = default;
    };

    AccountSettingsViewModel(AccountSource& account, const AuthService& authService, ViewManager& viewManager,
        QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    void signIn();
    void editUsername();
    void editPicture();
    void signOut();

Q_SIGNALS:
    void stateChanged(const tarnwick::AccountSettingsViewModel::State& state);

private:
    void refresh();

    AccountSource& m_account;
    const AuthService& m_authService;
    ViewManager& m_viewManager;
    State m_state;
};

} // namespace tarnwick
