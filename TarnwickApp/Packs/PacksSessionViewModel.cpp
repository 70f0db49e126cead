/*
 * Runs one load as a coroutine: publish loading, await the minted session, turn it into a cookie,
 * then publish ready or failed and track the outcome. A counter numbers the loads, so that only
 * the newest one may publish after its wait. Errors end in the state and do not reach the caller.
 */
#include "TarnwickApp/Packs/PacksSessionViewModel.h"

#include "TarnwickApp/Packs/PacksSession.h"
#include "TarnwickCore/Clock.h"
#include "WebViewPlugin/WebSurface.h"

#include <QPointer>

namespace tarnwick {

PacksSessionViewModel::PacksSessionViewModel(MintSession mintSession, MakeSession makeSession,
    AnalyticsTracking& analytics, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_mintSession(std::move(mintSession))
    , m_makeSession(std::move(makeSession))
    , m_analytics(analytics)
    , m_clock(clock)
{ }

void PacksSessionViewModel::update(State next)
{
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

void PacksSessionViewModel::fail(PobbiSessionError::Kind error)
{
    update({ State::Kind::failed, nullptr, error });
    m_analytics.track(PacksOpenedEvent(PobbiSessionError(error).id()));
}

QCoro::Task<> PacksSessionViewModel::load()
{
    // Example: a first load takes 1 and a second takes 2; when the first resumes it finds 1 != 2
    // and leaves without touching state or analytics.
    const quint64 epoch = ++m_epoch;
    update({});
    // The model can be destroyed while the coroutine is suspended, and this guard then reads null.
    QPointer<PacksSessionViewModel> self(this);
    std::optional<PobbiSessionCookie> minted;
    std::optional<PobbiSessionError::Kind> error;
    try {
        minted = co_await m_mintSession();
    } catch (const PobbiSessionError& failure) {
        error = failure.kind();
    } catch (...) {
        // The repository promises its own error only; anything else is the server's fault to the user.
        error = PobbiSessionError::Kind::serverError;
    }
    // The order matters: m_epoch is a member and may be read only once self is known to be alive.
    if (!self || epoch != m_epoch)
        co_return;
    if (error) {
        fail(*error);
        co_return;
    }
    // With no error set, minted holds a value, so the dereference is valid.
    const std::optional<webview::WebCookie> cookie
        = PacksSite::makeCookie(*minted, PacksSite::siteURL(), m_clock.now());
    if (!cookie) {
        fail(PobbiSessionError::Kind::serverError);
        co_return;
    }
    // The state becomes ready even if m_makeSession returns null, so readers must check the
    // session pointer.
    update({ State::Kind::ready, m_makeSession(*cookie), std::nullopt });
    m_analytics.track(PacksOpenedEvent(std::nullopt));
}

} // namespace tarnwick
