/*
 * Converts the first run's steps from numbers, to the names analytics receives, and to their
 * places in the progress row.
 */
#include "TarnwickApp/Onboarding/OnboardingStep.h"

#include <algorithm>

namespace tarnwick::OnboardingSteps {

std::optional<OnboardingStep> fromNumber(int number)
{
    // With a count of 8, the number 7 gives the done step and 8 gives nothing. The cast relies on
    // the enum running from 0 without gaps, so the count must grow with it.
    if (number < 0 || number >= count)
        return std::nullopt;
    return static_cast<OnboardingStep>(number);
}

QString analyticsName(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::welcome:
        return QStringLiteral("welcome");
    case OnboardingStep::account:
        return QStringLiteral("account");
    case OnboardingStep::howItWorks:
        return QStringLiteral("how_it_works");
    case OnboardingStep::distractions:
        return QStringLiteral("distractions");
    case OnboardingStep::exceptions:
        return QStringLiteral("exceptions");
    case OnboardingStep::notifications:
        return QStringLiteral("notifications");
    case OnboardingStep::openAtLogin:
        return QStringLiteral("open_at_login");
    case OnboardingStep::done:
        return QStringLiteral("done");
    }
    // Reached only by a value outside the enum.
    return {};
}

std::optional<int> position(OnboardingStep step)
{
    const auto* found = std::find(progressSteps.begin(), progressSteps.end(), step);
    if (found == progressSteps.end())
        return std::nullopt;
    // The index starts at 0 and the position at 1: distractions sits at index 2 and gives 3.
    return int(found - progressSteps.begin()) + 1;
}

} // namespace tarnwick::OnboardingSteps
