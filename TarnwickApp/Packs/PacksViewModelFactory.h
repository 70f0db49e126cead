#pragma once

#include "TarnwickApp/Packs/PacksSessionViewModel.h"

#include <memory>

namespace tarnwick {

class AnalyticsTracking;
class AuthService;
class Clock;
class PacksPageViewModel;
class PobbiRepository;
class ViewManager;

// Builds the packs page's view models with the services they need. Stateless beyond its collaborators;
// every call returns a new view model owned by the caller.
class PacksViewModelFactory final
{
public:
    PacksViewModelFactory(PobbiRepository& repository, AuthService& auth, AnalyticsTracking& analytics,
        const Clock& clock, ViewManager& viewManager);

    // The packs site's session; makeSession opens the browsing session that holds a minted cookie (the
    // web engine belongs to the screens, so they hand it in).
    std::unique_ptr<PacksSessionViewModel> makePacksSessionViewModel(
        PacksSessionViewModel::MakeSession makeSession) const;
    // The page's model over that session, following the account as it signs in and out.
    std::unique_ptr<PacksPageViewModel> makePacksPageViewModel(PacksSessionViewModel& session) const;

private:
    PobbiRepository& m_repository;
    AuthService& m_auth;
    AnalyticsTracking& m_analytics;
    const Clock& m_clock;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
