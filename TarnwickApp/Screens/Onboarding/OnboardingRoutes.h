#pragma once

#include <memory>

namespace tarnwick {

class OnboardingScreen;
class WindowGateState;
struct ScreenContext;

// The first run over the program's services; `authGate` says when the first account state is known.
std::unique_ptr<OnboardingScreen> makeOnboardingScreen(
    const ScreenContext& context, WindowGateState& authGate);

} // namespace tarnwick
