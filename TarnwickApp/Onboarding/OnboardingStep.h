#pragma once

#include <QString>
#include <array>
#include <optional>

namespace tarnwick {

// The first run's steps, in order.
enum class OnboardingStep
{
    welcome,
    account,
    howItWorks,
    distractions,
    exceptions,
    notifications,
    openAtLogin,
    done,
};

namespace OnboardingSteps {

inline constexpr int count = 8;
// The steps with a dot in the progress row; welcome and done have none.
inline constexpr std::array<OnboardingStep, 6> progressSteps { OnboardingStep::account,
    OnboardingStep::howItWorks, OnboardingStep::distractions, OnboardingStep::exceptions,
    OnboardingStep::notifications, OnboardingStep::openAtLogin };

// Nothing for a number outside 0 to 7.
std::optional<OnboardingStep> fromNumber(int number);
QString analyticsName(OnboardingStep step);
// 1 to 6 for the steps of the progress row.
std::optional<int> position(OnboardingStep step);

} // namespace OnboardingSteps

} // namespace tarnwick
