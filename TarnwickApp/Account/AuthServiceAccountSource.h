#pragma once

#include "TarnwickApp/Shell/AccountSource.h"

namespace tarnwick {

class AuthService;

// The account tile's view of the account service: loading until the first authentication state is
// known, then who is signed in (with the email of a linked Apple sign-in); "unavailable" throughout
// when the program has no account service. Main thread.
class AuthServiceAccountSource final : public AccountSource
{
    Q_OBJECT

public:
    explicit AuthServiceAccountSource(
        const AuthService& authService, bool accountServiceConfigured = true, QObject* parent = nullptr);

    AccountSnapshot account() const override;

private:
    const AuthService& m_authService;
    bool m_accountServiceConfigured;
};

} // namespace tarnwick
