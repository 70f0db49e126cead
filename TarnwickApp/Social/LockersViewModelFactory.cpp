/*
 * Wires the lockers screens' models to the service and the navigation. The join, create, invite
 * and edit models get callbacks that forward to LockerService, while the page and confirmation
 * models take the service itself. Callbacks and models hold references, so the services must
 * outlive each model made here; the factory need not.
 */
#include "TarnwickApp/Social/LockersViewModelFactory.h"

#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/CreateLockerPopupViewModel.h"
#include "TarnwickApp/Social/EditLockerPopupViewModel.h"
#include "TarnwickApp/Social/JoinLockerPopupViewModel.h"
#include "TarnwickApp/Social/LockerConfirmViewModel.h"
#include "TarnwickApp/Social/LockersPage.h"
#include "TarnwickApp/Social/LockersViewModel.h"
#include "TarnwickSocial/LockerInviteViewModel.h"
#include "TarnwickSocial/LockerService.h"

namespace tarnwick {

LockersViewModelFactory::LockersViewModelFactory(LockerService& lockerService, AuthService& authService,
    ViewManager& viewManager, NetworkMonitor& network, AnalyticsTracking& analytics, bool backendConfigured)
    : m_lockerService(lockerService)
    , m_authService(authService)
    , m_viewManager(viewManager)
    , m_network(network)
    , m_analytics(analytics)
    , m_backendConfigured(backendConfigured)
{ }

std::unique_ptr<LockersViewModel> LockersViewModelFactory::makeLockersViewModel() const
{
    return std::make_unique<LockersViewModel>(
        m_lockerService, m_authService, m_viewManager, m_network, m_backendConfigured);
}

std::unique_ptr<JoinLockerPopupViewModel> LockersViewModelFactory::makeJoinLockerViewModel(
    std::optional<QString> text) const
{
    // Local references are captured instead of `this`, so the callbacks do not depend on the
    // factory's lifetime.
    LockerService& lockers = m_lockerService;
    AnalyticsTracking& analytics = m_analytics;
    ViewManager& viewManager = m_viewManager;
    // Each call asks canJoinLockers() anew, so a lookup goes by the answer of that moment and not
    // of the popup's opening.
    auto makeLookup = [&lockers, &analytics](const QString& code) {
        return std::make_unique<JoinLockerViewModel>(
            code, lockers.canJoinLockers(),
            [&lockers](QString asked) { return lockers.fetchInvitePreview(std::move(asked)); },
            [&lockers](QString asked) { return lockers.sendJoinRequest(std::move(asked)); }, analytics);
    };
    return std::make_unique<JoinLockerPopupViewModel>(
        std::move(text), makeLookup, [&viewManager] { viewManager.dismissPopup(); });
}

std::unique_ptr<CreateLockerPopupViewModel> LockersViewModelFactory::makeCreateLockerViewModel() const
{
    LockerService& lockers = m_lockerService;
    ViewManager& viewManager = m_viewManager;
    // Unlike the join lookup, canCreateLockers() is asked once, when the popup's model is made.
    auto form = std::make_unique<CreateLockerViewModel>(lockers.canCreateLockers(),
        [&lockers](CreateLockerDto record) { return lockers.createLocker(record.name, record.description); });
    // A maker rather than a finished model, since the locker whose id it needs has not been
    // created yet.
    auto makeInvite = [&lockers](const QUuid& lockerId) {
        return std::make_unique<LockerInviteViewModel>(
            lockerId, [&lockers](QUuid id) { return lockers.fetchInviteCode(id); },
            [&lockers](QUuid id) { return lockers.resetInviteCode(id); });
    };
    return std::make_unique<CreateLockerPopupViewModel>(
        std::move(form), makeInvite, [&viewManager] { viewManager.dismissPopup(); },
        [&viewManager](const Locker& locker) {
            // The order counts: OpenLocker is read by the lockers page, so that page is brought up
            // before the detail is set.
            viewManager.dismissPopup();
            if (viewManager.currentPage() != lockersPageId)
                viewManager.showPage(lockersPageId);
            // The same payload as LockersViewModel::showLocker() sends, so the new locker opens as
            // if picked from the list, provided its id is among the service's summaries.
            viewManager.showDetail(SharedPayload::of(OpenLocker { locker.id }), QStringLiteral("locker"));
        });
}

std::unique_ptr<EditLockerPopupViewModel> LockersViewModelFactory::makeEditLockerViewModel(
    const Locker& locker) const
{
    LockerService& lockers = m_lockerService;
    // Both callbacks return the service's task, so the form can await the answer and receive its
    // failure.
    auto form = std::make_unique<EditLockerViewModel>(
        locker, [&lockers](UpdateLockerDto record) { return lockers.updateLocker(std::move(record)); },
        [&lockers](DeleteLockerDto record) { return lockers.deleteLocker(std::move(record)); });
    return std::make_unique<EditLockerPopupViewModel>(std::move(form), m_viewManager);
}

std::unique_ptr<LockerConfirmViewModel> LockersViewModelFactory::makeConfirmViewModel(
    const LockerConfirmation& confirmation) const
{
    return std::make_unique<LockerConfirmViewModel>(confirmation, m_lockerService, m_viewManager);
}

} // namespace tarnwick
