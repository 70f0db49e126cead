/*
 * Drives one emergency-exit popup through its loading, ready, exiting and failed states. load()
 * asks the service's exit counter how many exits are left, and must have succeeded before
 * confirm() does anything. confirm() has the service spend an exit on the limit, then closes the
 * popup or shows the failure. Both draw a new epoch before they wait, so of two overlapping calls
 * only the newer one may change what is shown.
 */
#include "TarnwickApp/TimeLimits/TimeLimitEmergencyExitViewModel.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/RecoveryAnalyticsEvent.h"
#include "TarnwickApp/Sessions/EmergencyExitCounting.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/TimeLimits/TimeLimitTexts.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/SessionRules.h"

#include <QPointer>
#include <memory>

namespace tarnwick {
namespace {

const QString kTimeLimitSource = QStringLiteral("time_limit");

} // namespace

TimeLimitEmergencyExitViewModel::TimeLimitEmergencyExitViewModel(TimeLimit limit,
    TimeLimitService& timeLimitService, PopupHandle popup, AnalyticsHub& analytics, QObject* parent)
    : QObject(parent)
    , m_limit(std::move(limit))
    , m_timeLimitService(timeLimitService)
    , m_popup(popup)
    , m_analytics(analytics)
{ }

QString TimeLimitEmergencyExitViewModel::groupName() const
{
    return timeLimitGroupName(m_timeLimitService.appGroupForLimit(m_limit));
}

QString TimeLimitEmergencyExitViewModel::subtitle() const
{
    return localized("Mac", "timeLimits.emergency.subtitle",
        "%1 has a strict time limit, so it stays closed until tomorrow. An emergency exit lifts it for "
        "the rest of today. You get %2 a month on this computer, shared with strict sessions.")
        .arg(groupName(), QString::number(SessionRules::emergencyExitsPerMonth));
}

QString TimeLimitEmergencyExitViewModel::remainingText(int remaining)
{
    return localized("Mac", "sessions.emergency.remaining", "%1/%2 left this month")
        .arg(QString::number(remaining), QString::number(SessionRules::emergencyExitsPerMonth));
}

void TimeLimitEmergencyExitViewModel::setState(State state)
{
    // Equal states send no signal. Errors compare by the exception object they point to, so two
    // separate failures with the same text still count as a change.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged(m_state);
}

QCoro::Task<> TimeLimitEmergencyExitViewModel::load()
{
    const quint64 epoch = ++m_epoch;
    setState({ State::Kind::loading, 0, {} });
    QPointer<TimeLimitEmergencyExitViewModel> self(this);
    // The counter outlives the services and this model: it is owned with them by the composition root.
    EmergencyExitCounting& exits = m_timeLimitService.emergencyExits();
    int remaining = 0;
    std::exception_ptr failure;
    try {
        remaining = co_await exits.remaining();
    } catch (...) {
        failure = std::current_exception();
    }
    // The model may be gone after the wait, so `self` is tested before the member `m_epoch` is
    // read. The catch block only stores the failure, so that a failure has to pass this test too.
    if (!self || epoch != m_epoch)
        co_return;
    if (failure) {
        setState({ State::Kind::failed, 0, failure });
        m_analytics.track(RecoveryAnalyticsEvent::emergencyExitOpened(kTimeLimitSource, std::nullopt));
    } else {
        setState({ State::Kind::ready, remaining, {} });
        m_analytics.track(RecoveryAnalyticsEvent::emergencyExitOpened(kTimeLimitSource, remaining));
    }
}

QCoro::Task<> TimeLimitEmergencyExitViewModel::confirm()
{
    // Lets through only a ready state with at least one exit left. A second click finds `exiting`
    // and does nothing; after a failure the count has to be fetched again first.
    if (m_state.kind != State::Kind::ready || isConfirmDisabled())
        co_return;
    const quint64 epoch = ++m_epoch;
    setState({ State::Kind::exiting, 0, {} });
    QPointer<TimeLimitEmergencyExitViewModel> self(this);
    std::exception_ptr failure;
    try {
        co_await m_timeLimitService.useEmergencyExit(m_limit.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || epoch != m_epoch)
        co_return;
    if (failure)
        setState({ State::Kind::failed, 0, failure });
    else
        close();
}

void TimeLimitEmergencyExitViewModel::startLoad()
{
    // QCoro starts the task at once and lets it run on after the returned handle is dropped, so a
    // slot can start it without awaiting.
    load();
}

void TimeLimitEmergencyExitViewModel::startConfirm()
{
    confirm();
}

void TimeLimitEmergencyExitViewModel::close()
{
    m_popup.close();
}

} // namespace tarnwick
