#pragma once

#include "TarnwickApp/Shell/ActiveSessionSource.h"
#include "TarnwickCore/TickSource.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

class BrowserBridgeState;
class PersistenceService;
class RepeatingTimer;
class TimerFactory;
class ViewManager;
class WindowGateState;

// The logic of the main window: its gate (the start-up loading view until the first authentication
// state is known or the loading time runs out, then the onboarding while there is one to finish, then
// the working window), the start-up work run when the window first appears, and the session pill (what
// it shows and what a click on it does), the notice that changes cannot be saved while the local store
// takes no writes, and the line that says website blocking cannot reach the browsers. Main thread.
class MainWindowViewModel final : public QObject
{
    Q_OBJECT

public:
    // The loading view gives way after this long even when the first authentication state is still
    // unknown, so a backend that never answers cannot hold the window shut.
    static constexpr int loadingTimeoutMs = 5000;

    enum class Gate
    {
        loading,
        onboarding,
        working
    };

    struct Pill
    {
        // The running session; none shows "Start Session".
        std::optional<RunningSession> session;
        // The moment its timer reads: the last tick while the pill is shown.
        QDateTime now;
        // "Social is locked", or "Start Session" without a session.
        QString toolTip;
        bool operator==(const Pill&) const = default;
    };

    struct State
    {
        Gate gate = Gate::loading;
        Pill pill;
        // Why changes cannot be saved now ("Changes can't be saved: the disk is full."); empty while
        // they can.
        QString storeNotice;
        // Why websites cannot be blocked tab by tab; empty while the browser bridge listens.
        QString bridgeWarning;
        bool operator==(const State&) const = default;
    };

    struct Collaborators
    {
        ViewManager& viewManager;
        WindowGateState& gate;
        ActiveSessionSource& sessions;
        TickSource& ticks;
        TimerFactory& timers;
        // The start-up work, run once when the window is first shown.
        std::function<QCoro::Task<>()> startUp;
        // Whether there is an onboarding screen to show before the working window.
        bool hasOnboarding = false;
        // The local store whose write problems the notice shows; none shows no notice.
        PersistenceService* store = nullptr;
        // The browser bridge's state; none where the program runs without one.
        BrowserBridgeState* bridge = nullptr;
    };

    explicit MainWindowViewModel(Collaborators collaborators, QObject* parent = nullptr);
    ~MainWindowViewModel() override;

    const State& state() const { return m_state; }
    // Whether the start-up work has been started.
    bool hasStartedStartUp() const { return m_startUpTask.has_value(); }

public Q_SLOTS:
    // The window came on screen; the first time runs the start-up work.
    void windowShown();
    // The pill came on or off screen; its timer reads the shared tick only while it is shown.
    void setPillShown(bool shown);
    // Opens the running session's page, or the start-session popup without one.
    void pillClicked();

Q_SIGNALS:
    void stateChanged(const tarnwick::MainWindowViewModel::State& state);

private:
    void refresh();

    Collaborators m_c;
    std::unique_ptr<RepeatingTimer> m_loadingTimer;
    std::unique_ptr<TickSource::Subscription> m_pillTicks;
    bool m_loadingTimedOut = false;
    bool m_shownOnce = false;
    bool m_pillShown = false;
    std::optional<QCoro::Task<>> m_startUpTask;
    // The window may outlive the store at quit.
    QPointer<PersistenceService> m_store;
    State m_state;
};

} // namespace tarnwick
