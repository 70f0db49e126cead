/*
 * Runs the two waits behind the emergency exit popup and turns their results into one State, which
 * setState publishes through stateChanged. load() reads the count from the session service's
 * counter and tells analytics that the popup was opened; confirm() asks the session service to
 * spend an exit. Both, like close(), raise m_epoch, so a wait that has been overtaken finds
 * another number on resuming and leaves the state alone.
 */
#include "TarnwickApp/Sessions/EmergencyExitViewModel.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/RecoveryAnalyticsEvent.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/SessionRules.h"

#include <QPointer>

namespace tarnwick {
namespace {

const QString kSource = QStringLiteral("session");

} // namespace

EmergencyExitViewModel::EmergencyExitViewModel(LockSession session, SessionService& sessionService,
    ViewManager& viewManager, AnalyticsHub& analytics, QObject* parent)
    : QObject(parent)
    , m_session(std::move(session))
    , m_sessionService(sessionService)
    , m_viewManager(viewManager)
    , m_analytics(analytics)
{ }

QString EmergencyExitViewModel::subtitle() const
{
    return SessionTexts::emergencySubtitle.resolve().arg(
        SessionTexts::groupName(m_session), QString::number(SessionRules::emergencyExitsPerMonth));
}

QString EmergencyExitViewModel::remainingText() const
{
    return SessionTexts::emergencyRemaining.resolve().arg(
        QString::number(m_state.remaining), QString::number(SessionRules::emergencyExitsPerMonth));
}

QString EmergencyExitViewModel::errorMessage() const
{
    if (!m_state.error)
        return {};
    return asAppDetailedError(m_state.error)->message();
}

QCoro::Task<> EmergencyExitViewModel::load()
{
    // If a first load takes epoch 1 and a second takes 2, the first finds m_epoch at 2 when it
    // resumes and drops its count, without an analytics event.
    const int epoch = ++m_epoch;
    setState({ Phase::loading, 0, nullptr });
    QPointer<EmergencyExitViewModel> self(this);
    // The counter outlives the services and this model: it is owned with them by the composition root.
    EmergencyExitCounting& counter = m_sessionService.emergencyExits();
    std::optional<int> remaining;
    std::exception_ptr error;
    try {
        remaining = co_await counter.remaining();
    } catch (...) {
        error = std::current_exception();
    }
    // self is tested first: it is null once the model is destroyed, and m_epoch must not be read
    // then.
    if (!self || epoch != m_epoch)
        co_return;
    if (remaining) {
        setState({ Phase::ready, *remaining, nullptr });
        m_analytics.track(RecoveryAnalyticsEvent::emergencyExitOpened(kSource, *remaining));
    } else {
        setState({ Phase::failed, 0, error });
        m_analytics.track(RecoveryAnalyticsEvent::emergencyExitOpened(kSource, std::nullopt));
    }
}

QCoro::Task<> EmergencyExitViewModel::confirm()
{
    // With none left the button is off; a confirm reaching here another way spends nothing.
    if (isConfirmDisabled())
        co_return;
    const int epoch = ++m_epoch;
    setState({ Phase::exiting, 0, nullptr });
    QPointer<EmergencyExitViewModel> self(this);
    std::exception_ptr error;
    try {
        co_await m_sessionService.emergencyExit();
    } catch (...) {
        error = std::current_exception();
    }
    // Success changes no state here, so the phase stays at exiting.
    if (!self || epoch != m_epoch || !error)
        co_return;
    setState({ Phase::failed, 0, error });
}

void EmergencyExitViewModel::close()
{
    // Makes a load or confirm still waiting drop its result.
    ++m_epoch;
    ViewManager& viewManager = m_viewManager;
    viewManager.dismissPopup();
}

void EmergencyExitViewModel::setState(State state)
{
    // Two exception_ptrs are equal only when they refer to the same exception object, so a
    // repeated failure with a new exception is still signalled.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

} // namespace tarnwick
