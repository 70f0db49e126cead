#pragma once

#include "TarnwickApp/Social/SocialPageShows.h"
#include "TarnwickCore/Social/Locker.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick {

class AuthService;
class LockerDetailViewModel;
class LockerService;
class NetworkMonitor;
class ViewManager;

// What the lockers page has open inside itself: one locker, by id.
struct OpenLocker
{
    QUuid id;
    bool operator==(const OpenLocker&) const = default;
};

// The model of the Lockers page: which of its states shows (no backend, signed out, a locker's
// detail, the first load, a failed load, the list), the lockers by name, and the user's actions. It
// reads the locker service, the account and the navigation, and keeps nothing of its own but the
// detail model of the open locker.
class LockersViewModel final : public QObject
{
    Q_OBJECT

public:
    using Shows = SocialPageShows;

    struct State
    {
        Shows shows = Shows::loading;
        // By name, case-insensitively and as the user's language orders them.
        std::vector<LockerSummary> lockers;
        // The failed load's description, while `shows` is error.
        QString errorText;
        // The summary of the open locker, while `shows` is detail.
        std::optional<LockerSummary> openLocker;

        bool operator==(const State&) const = default;
    };

    LockersViewModel(LockerService& lockerService, AuthService& authService, ViewManager& viewManager,
        NetworkMonitor& network, bool backendConfigured, QObject* parent = nullptr);
    ~LockersViewModel() override;

    const State& state() const { return m_state; }
    // The open locker's model while the detail shows; made afresh for each locker opened.
    LockerDetailViewModel* detail() const { return m_detail.get(); }

    // Loads the service for the first time, or refreshes its summaries (within a minute of the last
    // refresh only when forced). Does nothing while signed out; never fails: the service keeps the
    // error.
    QCoro::Task<> load(bool force);

    static void sortByName(std::vector<LockerSummary>& lockers);

public Q_SLOTS:
    // Back on the network after a failed load: loads again.
    void retryOnReconnect(bool isConnected);
    void reload();
    void presentCreateLocker();
    void presentJoinLocker();
    void presentSignIn();
    void showLocker(const QUuid& id);
    void closeLocker();

Q_SIGNALS:
    void stateChanged(const tarnwick::LockersViewModel::State& state);

private:
    void refresh();
    State makeState() const;

    LockerService& m_lockerService;
    AuthService& m_authService;
    ViewManager& m_viewManager;
    bool m_backendConfigured;
    std::unique_ptr<LockerDetailViewModel> m_detail;
    State m_state;
};

} // namespace tarnwick
