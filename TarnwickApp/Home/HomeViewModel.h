#pragma once

#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickCore/Social/Friend.h"
#include "TarnwickCore/Social/Locker.h"
#include "TarnwickCore/TickSource.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick {

class AppGroupService;
class AuthService;
class FriendsViewModel;
class LockerService;
class LockersViewModel;
class NetworkMonitor;
class ScheduleService;
class ViewManager;

// The model of the Home page: a greeting for the hour, the running session, today's sessions, the
// friends and lockers at a glance and the ways on to the other pages. Reads the sessions, friends and
// lockers models and the account; follows the clock once a minute while the page is shown. Main thread.
class HomeViewModel final : public QObject
{
    Q_OBJECT

public:
    static constexpr int todayRowLimit = 5;

    // The schedule that runs next, shown while no session runs.
    struct NextSchedule
    {
        QString groupName;
        // "today at 14:00", "tomorrow at 09:30", "Monday at 08:00".
        QString start;
        QDateTime at;
        bool operator==(const NextSchedule&) const = default;
    };

    struct LockerCard
    {
        LockerSummary summary;
        // Members now in a session; nothing while the full locker is not at hand.
        std::optional<int> membersInSession;
        bool operator==(const LockerCard&) const = default;
    };

    struct State
    {
        QString greeting;
        // No network: the page says so above everything.
        bool isOffline = false;
        std::optional<NextSchedule> nextSchedule;
        bool isSignedIn = false;
        // A guest is asked to sign in only where the program has an account service.
        bool showsGuestCard = false;
        std::optional<LockSession> activeSession;
        QDateTime runningNow;
        // At most todayRowLimit, newest first; the last one shown has no divider.
        QList<SessionsViewModel::RecentRow> todayRows;
        // "… locked in" over all of today's sessions; empty when there were none.
        QString todayTotal;
        // Signed in with a backend: the friends and lockers cards show.
        bool showsSocial = false;
        // Those now in a session first, each part by name.
        std::vector<Friend> friends;
        int friendRequests = 0;
        // By name.
        std::vector<LockerCard> lockers;
        // Join requests waiting in the lockers the user administers.
        int pendingJoinRequests = 0;
        bool operator==(const State&) const = default;
    };

    // `calendar` (the user's current one by default) gives the hour the greeting follows;
    // `accountsAvailable` is false when the program runs without a backend.
    HomeViewModel(SessionsViewModel& sessions, AuthService& auth, ViewManager& viewManager, TickSource& ticks,
        bool accountsAvailable, std::function<UserCalendar()> calendar = {}, QObject* parent = nullptr);
    ~HomeViewModel() override;

    // What the page reads besides the sessions and the account; each may be absent.
    struct Sources
    {
        NetworkMonitor* network = nullptr;
        const ScheduleService* schedules = nullptr;
        const AppGroupService* groups = nullptr;
        FriendsViewModel* friends = nullptr;
        LockersViewModel* lockers = nullptr;
        // The full lockers, for who is in a session in each.
        const LockerService* lockerService = nullptr;
    };

    const State& state() const { return m_state; }
    SessionsViewModel& sessions() const { return m_sessions; }
    // Follows these from now on, in place of any given before.
    void watch(Sources sources);

    // The greeting for the hour of `at` as written (in its own zone), with the name when there is one.
    static QString greeting(const QDateTime& at, const QString& name);
    // A session still running at `now`: active and short of its goal (or without one).
    static bool isLive(const std::optional<SocialSessionEntry>& entry, const QDateTime& now);
    // Friends in a live session first, then the rest; each part by name, ignoring case.
    static std::vector<Friend> orderedFriends(std::vector<Friend> friends, const QDateTime& now);
    static int pendingJoinRequests(const std::vector<LockerSummary>& lockers);
    // Nothing for a locker that is not at hand.
    static std::optional<int> membersInSession(const std::optional<Locker>& locker, const QDateTime& now);

public Q_SLOTS:
    // The page came on or off screen: the clock and the running time are read only while shown.
    void setShown(bool shown);
    void presentSignIn();
    void presentStartSession();
    void newAppGroup();
    void showSessionsPage();
    // The schedules page, where the next run's schedule is.
    void showNextSchedule();
    void presentAddFriend();
    void presentJoinLocker();
    void showFriendsPage();
    void showFriend(const tarnwick::Friend& friendRecord);
    void showLockersPage();
    void showLocker(const QUuid& id);

Q_SIGNALS:
    void stateChanged(const tarnwick::HomeViewModel::State& state);

private:
    void refresh();

    SessionsViewModel& m_sessions;
    AuthService& m_auth;
    ViewManager& m_viewManager;
    TickSource& m_ticks;
    bool m_accountsAvailable;
    std::function<UserCalendar()> m_calendar;
    Sources m_sources;
    std::vector<QMetaObject::Connection> m_sourceConnections;
    std::unique_ptr<TickSource::Subscription> m_clock;
    State m_state;
};

} // namespace tarnwick
