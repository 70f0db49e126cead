#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"

#include <QCoroTask>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <array>
#include <exception>
#include <optional>

namespace tarnwick {

class AppGroupService;
class InstalledApps;
class SessionNotifier;
class SessionService;
class TimerFactory;
class ViewManager;

// The choices of the start-session popup: the group to lock, a set length or until unlocked, and strict
// mode. It starts the session through the session service, shows a refusal in the popup, and after a
// timed start offers the notification permission a little later. Main thread.
class StartSessionViewModel final : public QObject
{
    Q_OBJECT

public:
    enum class Length
    {
        timed,
        untilUnlocked
    };

    static constexpr int minimumGoalMinutes = 15;
    static constexpr int maximumGoalMinutes = 1380;
    static constexpr int goalStepMinutes = 5;
    static constexpr int defaultGoalMinutes = 45;
    // How long after a timed start the notification permission is offered.
    static constexpr int notificationOfferDelayMs = 3200;
    static constexpr std::array<int, 6> presetLengths { 15, 25, 45, 60, 90, 120 };

    struct State
    {
        QList<AppGroup> groups; // the groups a session may lock, in the service's order
        std::optional<QUuid> selectedGroupId;
        Length length = Length::timed;
        int goalMinutes = defaultGoalMinutes;
        bool isStrict = false;
        std::exception_ptr error; // the last refused or failed start
        bool canStart = false;

        bool operator==(const State&) const = default;
    };

    // `installedApps` gives the groups' app icons; without it every app shows the generic icon.
    StartSessionViewModel(SessionService& sessionService, SessionNotifier& notifier,
        AppGroupService& appGroupService, ViewManager& viewManager, TimerFactory& timers,
        InstalledApps* installedApps = nullptr, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    // The offered group with the selected id, read afresh.
    std::optional<AppGroup> selectedGroup() const;
    bool canStart() const { return m_state.canStart; }
    // The error's own words; empty without an error.
    QString errorMessage() const;
    // "Lock for 45m" or "Lock until I unlock".
    QString startButtonText() const;
    QIcon appIcon(const QString& bundleID) const;

public Q_SLOTS:
    void selectGroup(const QUuid& groupId);
    void setLength(tarnwick::StartSessionViewModel::Length length);
    // Kept within the allowed range.
    void setGoalMinutes(int minutes);
    void setStrict(bool strict);
    // Starts a session from the current choice; a refusal stays in the state and the popup stays open.
    void start();
    // Closes the popup; a waiting popup follows.
    void close();
    // Closes the popup and opens the app-group editor for a new group.
    void createGroup();

Q_SIGNALS:
    void stateChanged();

private:
    void refresh();
    void update(State state);
    static bool canStartWith(const std::optional<AppGroup>& group, Length length, int goalMinutes);
    static QCoro::Task<> offerNotificationPermission(
        QPointer<SessionNotifier> notifier, QPointer<ViewManager> viewManager, TimerFactory& timers);

    SessionService& m_sessionService;
    SessionNotifier& m_notifier;
    AppGroupService& m_appGroupService;
    ViewManager& m_viewManager;
    TimerFactory& m_timers;
    InstalledApps* m_installedApps;
    State m_state;
};

} // namespace tarnwick
