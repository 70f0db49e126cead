/*
 * Hands the caller sole ownership of a new onboarding screen, which has no QObject parent to
 * delete it as well.
 */
#include "TarnwickApp/Screens/Onboarding/OnboardingRoutes.h"

#include "TarnwickApp/Onboarding/OnboardingViewModelFactory.h"

namespace tarnwick {

std::unique_ptr<OnboardingScreen> makeOnboardingScreen(
    const OnboardingViewModelFactory& models, OnboardingScreen::ViewServices view, WindowGateState& authGate)
{
    return std::make_unique<OnboardingScreen>(models, std::move(view), authGate);
}

} // namespace tarnwick
