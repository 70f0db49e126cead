#pragma once

#include "TarnwickApp/Shell/PopupHandle.h"
#include "TarnwickApp/TimeLimits/TimeLimit.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <exception>

namespace tarnwick {

class AnalyticsHub;
class TimeLimitService;

// The popup that spends an emergency exit on a strict limit whose time is up: fetches how many exits are
// left this month, spends one on confirmation (which lifts the limit for the rest of the day) and closes.
// Failures show in place with a way to fetch the count again.
class TimeLimitEmergencyExitViewModel final : public QObject
{
    Q_OBJECT

public:
    struct State
    {
        enum class Kind
        {
            loading,
            ready,
            exiting,
            failed
        };
        Kind kind = Kind::loading;
        int remaining = 0; // ready only
        std::exception_ptr error; // failed only
        bool operator==(const State&) const = default;
    };

    TimeLimitEmergencyExitViewModel(TimeLimit limit, TimeLimitService& timeLimitService, PopupHandle popup,
        AnalyticsHub& analytics, QObject* parent = nullptr);

    const TimeLimit& limit() const { return m_limit; }
    const State& state() const { return m_state; }
    // The limit's group as the user knows it, or "Deleted app group".
    QString groupName() const;
    QString subtitle() const;
    // "2/3 left this month".
    static QString remainingText(int remaining);
    // With no exit left this month there is nothing to confirm.
    bool isConfirmDisabled() const { return m_state.kind == State::Kind::ready && m_state.remaining <= 0; }

    QCoro::Task<> load();
    QCoro::Task<> confirm();

public Q_SLOTS:
    void startLoad();
    void startConfirm();
    void close();

Q_SIGNALS:
    void stateChanged(const tarnwick::TimeLimitEmergencyExitViewModel::State& state);

private:
    void setState(State state);

    TimeLimit m_limit;
    TimeLimitService& m_timeLimitService;
    PopupHandle m_popup;
    AnalyticsHub& m_analytics;
    State m_state;
    // Each load or spend draws a new epoch; an answer for an older one is dropped.
    quint64 m_epoch = 0;
};

} // namespace tarnwick
