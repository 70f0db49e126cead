/*
 * Leads the user through the first run one step at a time. The constructor restores the stored
 * step, advanceStep() and stepBack() both go through moveTo(), which stores the step and announces
 * it, and finishOnboarding() replaces the stored step with a completion flag. Picks are committed
 * as the user moves forward from a picker step.
 */
#include "Tarnwick_Mac/Onboarding/OnboardingViewModel.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/OnboardingAnalyticsEvent.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"
#include "Tarnwick_Mac/Account/AuthService.h"
#include "Tarnwick_Mac/Shell/ShellSettings.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {
namespace {

// The step on screen, kept so a restart resumes there.
const SettingKey<int> onboardingStepKey { "onboardingStep", 0 };

} // namespace

OnboardingViewModel::OnboardingViewModel(Services services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    m_state.isFinished = m_services.settings.get(ShellSettings::hasCompletedOnboarding);
    if (!m_state.isFinished) {
        // A stored number that matches no step starts over at welcome. Once finished, the stored
        // step is not read at all.
        m_state.step = OnboardingSteps::fromNumber(m_services.settings.get(onboardingStepKey))
                           .value_or(OnboardingStep::welcome);
    }
}

void OnboardingViewModel::trackStart()
{
    // The start time doubles as the mark that the start has been reported in this run.
    if (m_state.isFinished || m_startedAt)
        return;
    m_startedAt = m_services.clock.now();
    m_services.analytics.track(
        OnboardingAnalyticsEvent::started(QStringLiteral("mac_first_launch"), std::nullopt));
}

void OnboardingViewModel::advanceStep()
{
    // The next step is found by adding one to the enum value, so the last step has to stop here.
    if (m_state.step == OnboardingStep::done)
        return;
    if (m_state.step == OnboardingStep::distractions)
        m_services.distractions.commitPicks();
    else if (m_state.step == OnboardingStep::exceptions)
        m_services.exceptions.commitPicks();
    const OnboardingStep next = static_cast<OnboardingStep>(int(m_state.step) + 1);
    // The event names the step being left, so it is sent before moveTo() overwrites it.
    m_services.analytics.track(OnboardingAnalyticsEvent::stepCompleted(OnboardingAnalyticsFlow::main(),
        OnboardingSteps::analyticsName(m_state.step), OnboardingSteps::analyticsName(next)));
    moveTo(next, true);
}

void OnboardingViewModel::stepBack()
{
    if (m_state.step == OnboardingStep::welcome)
        return;
    moveTo(static_cast<OnboardingStep>(int(m_state.step) - 1), false);
}

void OnboardingViewModel::finishOnboarding()
{
    if (m_state.isFinished)
        return;
    // Stays empty if trackStart() has not run; after a restart it covers only the current run.
    std::optional<int> duration;
    if (m_startedAt)
        duration = int(m_startedAt->secsTo(m_services.clock.now()));
    const OnboardingAnalyticsPath path
        = m_services.auth.isSignedIn() ? OnboardingAnalyticsPath::signIn() : OnboardingAnalyticsPath::guest();
    m_services.analytics.track(
        OnboardingAnalyticsEvent::completed(path.rawValue, duration, m_services.distractions.hasPicks()));
    // The flag is set before the step is removed: with the flag present, a leftover step is
    // ignored at the next start.
    m_services.settings.set(ShellSettings::hasCompletedOnboarding, true);
    m_services.settings.remove(QString::fromUtf8(onboardingStepKey.name));
    m_state.isFinished = true;
    Q_EMIT stateChanged(m_state);
    m_services.viewManager.logCurrentScreen();
}

void OnboardingViewModel::moveTo(OnboardingStep step, bool forward)
{
    m_state.step = step;
    m_state.isMovingForward = forward;
    // Stored before the signal, so a listener that reads the settings finds the new step.
    m_services.settings.set(onboardingStepKey, int(step));
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
