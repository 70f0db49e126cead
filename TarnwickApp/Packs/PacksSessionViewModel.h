#pragma once

#include "TarnwickExplore/PobbiSessionCookie.h"
#include "TarnwickExplore/PobbiSessionError.h"
#include "WebViewPlugin/WebCookie.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

class AnalyticsTracking;
class Clock;
namespace webview {
class WebSession;
}

// The packs site's session for the signed-in account: minted by the backend, put as a cookie into a new
// memory-only browsing session, and published as loading, ready (with that session) or failed. One for
// the life of the process. Main thread.
class PacksSessionViewModel final : public QObject
{
    Q_OBJECT

public:
    // Fails only with PobbiSessionError.
    using MintSession = std::function<QCoro::Task<PobbiSessionCookie>()>;
    // A new browsing session that already holds the cookie; none where no web engine is installed.
    using MakeSession = std::function<std::shared_ptr<webview::WebSession>(const webview::WebCookie&)>;

    struct State
    {
        enum class Kind
        {
            loading,
            ready,
            failed
        };
        Kind kind = Kind::loading;
        // Ready: the session holding this load's cookie.
        std::shared_ptr<webview::WebSession> session;
        // Failed: why.
        std::optional<PobbiSessionError::Kind> error;

        bool operator==(const State&) const = default;
    };

    PacksSessionViewModel(MintSession mintSession, MakeSession makeSession, AnalyticsTracking& analytics,
        const Clock& clock, QObject* parent = nullptr);

    const State& state() const { return m_state; }

    // Mints a new session and makes a new browsing session for it; never fails (the outcome is the
    // state). A load started while another runs wins: the earlier one's outcome is dropped.
    QCoro::Task<> load();

Q_SIGNALS:
    void stateChanged(const tarnwick::PacksSessionViewModel::State& state);

private:
    void update(State next);
    void fail(PobbiSessionError::Kind error);

    MintSession m_mintSession;
    MakeSession m_makeSession;
    AnalyticsTracking& m_analytics;
    const Clock& m_clock;
    State m_state;
    quint64 m_epoch = 0;
};

} // namespace tarnwick
