#pragma once

#include "TarnwickApp/Sessions/LockSession.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <exception>

namespace tarnwick {

class AnalyticsHub;
class SessionService;
class ViewManager;

// The emergency exit of a strict session: reads how many exits are left this month, and on
// confirmation spends one to end the running session. Main thread.
class EmergencyExitViewModel final : public QObject
{
    Q_OBJECT

public:
    enum class Phase
    {
        ready, // the count was read
        failed, // reading the count or spending the exit failed
        loading, // the count is being read
        exiting, // the exit is being spent
    };

    struct State
    {
        Phase phase = Phase::loading;
        int remaining = 0; // with ready
        std::exception_ptr error; // with failed

        bool operator==(const State&) const = default;
    };

    EmergencyExitViewModel(LockSession session, SessionService& sessionService, ViewManager& viewManager,
        AnalyticsHub& analytics, QObject* parent = nullptr);

    const LockSession& session() const { return m_session; }
    const State& state() const { return m_state; }
    // Texts of the ready and failed states.
    QString subtitle() const;
    QString remainingText() const;
    QString errorMessage() const;
    bool isConfirmDisabled() const { return m_state.phase == Phase::ready && m_state.remaining <= 0; }

    // Reads the exits left; a read that a later one has overtaken is dropped.
    QCoro::Task<> load();
    // Spends an exit and ends the session; on success the session-ended popup takes this one's place.
    QCoro::Task<> confirm();

public Q_SLOTS:
    void close();

Q_SIGNALS:
    void stateChanged();

private:
    void setState(State state);

    LockSession m_session;
    SessionService& m_sessionService;
    ViewManager& m_viewManager;
    AnalyticsHub& m_analytics;
    State m_state;
    int m_epoch = 0;
};

} // namespace tarnwick
