#pragma once

#include "Tarnwick_Mac/Account/AuthService.h"

#include <QCoroTask>

namespace tarnwick {

// How the friends and lockers pages load their service: in full the first time, later through
// `refresh` (forced by the user's retry); nothing while signed out or without a backend. A failure stays
// in the service's loadingError, which the page shows.
template <auto refresh, typename Service>
QCoro::Task<> loadSocialPage(Service& service, AuthService& authService, bool backendConfigured, bool force)
{
    if (!backendConfigured || !authService.isSignedIn())
        co_return;
    try {
        if (service.hasInitialLoaded())
            co_await (service.*refresh)(force);
        else
            co_await service.loadInitial();
    } catch (...) {
        // Kept by the service.
    }
}

} // namespace tarnwick
