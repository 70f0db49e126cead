#pragma once

#include "TarnwickApp/Shell/WindowGateState.h"

namespace tarnwick {

class OnboardingViewModel;

// The window's gate once there is an onboarding: the first authentication state as another gate knows
// it, and the onboarding as its model says.
class OnboardingWindowGateState final : public WindowGateState
{
    Q_OBJECT

public:
    OnboardingWindowGateState(
        WindowGateState& auth, OnboardingViewModel& onboarding, QObject* parent = nullptr);

    bool hasResolvedInitialAuthState() const override;
    bool isOnboardingFinished() const override;

private:
    WindowGateState& m_auth;
    OnboardingViewModel& m_onboarding;
};

} // namespace tarnwick
