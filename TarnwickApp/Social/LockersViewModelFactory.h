#pragma once

#include "TarnwickApp/Social/LockerConfirmation.h"
#include "TarnwickCore/Social/Locker.h"

#include <memory>
#include <optional>

namespace tarnwick {

class AnalyticsTracking;
class AuthService;
class CreateLockerPopupViewModel;
class EditLockerPopupViewModel;
class JoinLockerPopupViewModel;
class LockerConfirmViewModel;
class LockerService;
class LockersViewModel;
class NetworkMonitor;
class ViewManager;

// Builds the lockers screens' view models over the services; each call returns a new model that the
// caller owns.
class LockersViewModelFactory final
{
public:
    LockersViewModelFactory(LockerService& lockerService, AuthService& authService, ViewManager& viewManager,
        NetworkMonitor& network, AnalyticsTracking& analytics, bool backendConfigured);

    std::unique_ptr<LockersViewModel> makeLockersViewModel() const;
    // Opened with the text of an invite address or link, or with nothing.
    std::unique_ptr<JoinLockerPopupViewModel> makeJoinLockerViewModel(std::optional<QString> text) const;
    std::unique_ptr<CreateLockerPopupViewModel> makeCreateLockerViewModel() const;
    std::unique_ptr<EditLockerPopupViewModel> makeEditLockerViewModel(const Locker& locker) const;
    std::unique_ptr<LockerConfirmViewModel> makeConfirmViewModel(
        const LockerConfirmation& confirmation) const;

private:
    LockerService& m_lockerService;
    AuthService& m_authService;
    ViewManager& m_viewManager;
    NetworkMonitor& m_network;
    AnalyticsTracking& m_analytics;
    bool m_backendConfigured;
};

} // namespace tarnwick
