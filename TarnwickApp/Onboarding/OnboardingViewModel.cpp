/*
 * Moves the first run from step to step, reports its progress to analytics and stores the
 * completion flag. Forward moves go through advanceStep(), which lets a picker step save its
 * choices before the next step is reported and shown; going back saves and reports nothing. The
 * sign-in and notification slots do their own work around that same path. Reaching the last step
 * does not complete the run: finishOnboarding() does.
 */
#include "TarnwickApp/Onboarding/OnboardingViewModel.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/OnboardingAnalyticsEvent.h"
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Shell/ShellSettings.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"

namespace tarnwick {
namespace {

const QString kOnboardingSource = QStringLiteral("onboarding");

} // namespace

OnboardingViewModel::OnboardingViewModel(Services services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    m_state.isFinished = m_services.settings.get(ShellSettings::hasCompletedOnboarding);
    m_state.notifications = storedNotificationPermission(m_services.settings);
}

void OnboardingViewModel::trackStart()
{
    // The start time doubles as the mark that the start was already reported.
    if (m_state.isFinished || m_startedAt)
        return;
    m_startedAt = m_services.clock.now();
    m_services.analytics.track(
        OnboardingAnalyticsEvent::started(QStringLiteral("mac_first_launch"), std::nullopt));
}

void OnboardingViewModel::advanceStep()
{
    // The last step has no successor, and adding one to it would give a value outside the enum.
    if (m_state.step == OnboardingStep::done)
        return;
    if (m_state.step == OnboardingStep::distractions)
        m_services.distractions.commitPicks();
    else if (m_state.step == OnboardingStep::exceptions)
        m_services.exceptions.commitPicks();
    // Relies on the enum's order: distractions is 3, so the next is 4, exceptions.
    const OnboardingStep next = static_cast<OnboardingStep>(int(m_state.step) + 1);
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
    // Stays empty when trackStart() never recorded a start, so the completion is reported without
    // a duration.
    std::optional<int> duration;
    if (m_startedAt)
        duration = int(m_startedAt->secsTo(m_services.clock.now()));
    const OnboardingAnalyticsPath path
        = m_services.auth.isSignedIn() ? OnboardingAnalyticsPath::signIn() : OnboardingAnalyticsPath::guest();
    m_services.analytics.track(
        OnboardingAnalyticsEvent::completed(path.rawValue, duration, m_services.distractions.hasPicks()));
    // Stored before the signal, so a listener that reads the setting already finds it true.
    m_services.settings.set(ShellSettings::hasCompletedOnboarding, true);
    m_state.isFinished = true;
    Q_EMIT stateChanged(m_state);
    m_services.viewManager.logCurrentScreen();
}

void OnboardingViewModel::chooseSignIn()
{
    // A second press finds the account step current and does nothing, so it can't skip that step
    // or report the choice twice.
    if (m_state.step != OnboardingStep::welcome)
        return;
    m_services.analytics.track(OnboardingAnalyticsEvent::pathSelected(OnboardingAnalyticsPath::signIn()));
    advanceStep();
    openSignIn();
}

void OnboardingViewModel::openSignIn()
{
    m_services.viewManager.present(AccountPopups::signIn(), true);
}

void OnboardingViewModel::refreshNotificationStatus()
{
    State next = m_state;
    next.notifications = storedNotificationPermission(m_services.settings);
    // Without a callback a server is assumed, which matches the state's default.
    next.notificationServer
        = !m_services.notificationServerAvailable || m_services.notificationServerAvailable();
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged(m_state);
}

void OnboardingViewModel::requestNotificationPermission()
{
    // A late press, after the step has changed, must neither store an answer nor advance a
    // different step.
    if (m_state.step != OnboardingStep::notifications)
        return;
    storeNotificationPermission(m_services.settings, NotificationPermission::allowed);
    m_services.analytics.trackNotificationPermission(AnalyticsPermissionResult::granted, kOnboardingSource);
    // Puts the new answer into the state before the step changes, so listeners may get two
    // signals: one for the answer, one for the move.
    refreshNotificationStatus();
    advanceStep();
}

void OnboardingViewModel::skipNotifications()
{
    if (m_state.step != OnboardingStep::notifications)
        return;
    m_services.analytics.trackNotificationPermission(AnalyticsPermissionResult::skipped, kOnboardingSource);
    advanceStep();
}

void OnboardingViewModel::moveTo(OnboardingStep step, bool forward)
{
    // Step and direction are set together before the one signal, so a listener never sees a new
    // step with the old direction.
    m_state.step = step;
    m_state.isMovingForward = forward;
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
