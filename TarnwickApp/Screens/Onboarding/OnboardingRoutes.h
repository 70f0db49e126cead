#pragma once

#include "TarnwickApp/Screens/Onboarding/OnboardingScreen.h"

#include <memory>

namespace tarnwick {

class OnboardingViewModelFactory;
class WindowGateState;

// The first run, its models made once by `models` (the screen keeps them, not the factory); `authGate`
// says when the first account state is known.
std::unique_ptr<OnboardingScreen> makeOnboardingScreen(
    const OnboardingViewModelFactory& models, OnboardingScreen::ViewServices view, WindowGateState& authGate);

} // namespace tarnwick
