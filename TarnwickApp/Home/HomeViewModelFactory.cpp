/*
 * Creates the view models of the Home page from a bundle of services held for the factory's
 * lifetime. For the page itself it also builds the sessions, friends and lockers models that the
 * home model reads, and makes the home model their parent, so the caller owns the whole group
 * through one pointer.
 */
#include "TarnwickApp/Home/HomeViewModelFactory.h"

#include "TarnwickApp/Home/DesktopWatchNoticeViewModel.h"
#include "TarnwickApp/Home/HomeViewModel.h"
#include "TarnwickApp/Home/NotificationAuthViewModel.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickApp/Social/FriendsViewModel.h"
#include "TarnwickApp/Social/LockersViewModel.h"

namespace tarnwick {

HomeViewModelFactory::HomeViewModelFactory(Services services)
    : m_services(std::move(services))
{ }

std::unique_ptr<HomeViewModel> HomeViewModelFactory::makeHomeViewModel(TickSource& ticks) const
{
    const Services& s = m_services;
    std::unique_ptr<SessionsViewModel> sessions = s.makeSessionsViewModel(ticks);
    auto home = std::make_unique<HomeViewModel>(*sessions, s.auth, s.viewManager, ticks, s.accountsAvailable);
    auto* friends
        = new FriendsViewModel(s.friends, s.auth, s.viewManager, s.network, s.accountsAvailable, home.get());
    auto* lockers
        = new LockersViewModel(s.lockers, s.auth, s.viewManager, s.network, s.accountsAvailable, home.get());
    // The values follow the order of the fields in HomeViewModel::Sources. This call also
    // refreshes the home model, now with its sources.
    home->watch({ &s.network, &s.schedules, &s.groups, friends, lockers, &s.lockers });
    // The home model keeps a reference to the sessions model, so ownership passes to it as parent;
    // release() prevents a second deletion here.
    sessions.release()->setParent(home.get());
    return home;
}

std::unique_ptr<DesktopWatchNoticeViewModel> HomeViewModelFactory::makeDesktopWatchNoticeViewModel() const
{
    return std::make_unique<DesktopWatchNoticeViewModel>(m_services.desktopExtension, m_services.settings);
}

std::unique_ptr<NotificationAuthViewModel> HomeViewModelFactory::makeNotificationAuthViewModel(
    std::function<void()> onFinished) const
{
    return std::make_unique<NotificationAuthViewModel>(m_services.analytics, m_services.settings,
        m_services.notificationServerAvailable, std::move(onFinished));
}

} // namespace tarnwick
