#pragma once

#include "TarnwickApp/Shell/WindowGateState.h"

namespace tarnwick {

class AuthService;

// The gate over the account service alone, where the onboarding counts as finished; the onboarding's
// own gate wraps it where there is one.
class AuthWindowGateState final : public WindowGateState
{
    Q_OBJECT

public:
    explicit AuthWindowGateState(AuthService& auth, QObject* parent = nullptr);

    bool hasResolvedInitialAuthState() const override;
    bool isOnboardingFinished() const override { return true; }

private:
    AuthService& m_auth;
};

} // namespace tarnwick
