#pragma once

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Social/SocialPageShows.h"
#include "TarnwickSocial/SocialErrorText.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace tarnwick {

// The frame's answer before the page's own content: no backend, or nobody signed in.
inline std::optional<SocialPageShows> socialPageGate(bool backendConfigured, const AuthService& authService)
{
    if (!backendConfigured)
        return SocialPageShows::localOnly;
    if (!authService.isSignedIn())
        return SocialPageShows::signedOut;
    return std::nullopt;
}

// Loading until the first load ends; a failed load with nothing known shows its error (its description
// in `errorText`); otherwise the list.
template <typename Service>
SocialPageShows socialPageListShows(const Service& service, bool nothingKnown, QString& errorText)
{
    if (!service.hasInitialLoaded() && !service.loadingError())
        return SocialPageShows::loading;
    if (service.loadingError() && nothingKnown) {
        errorText = errorDescription(service.loadingError());
        return SocialPageShows::error;
    }
    return SocialPageShows::list;
}

// How the pages load their service: in full the first time, later through `refresh` (forced by the
// user's retry); nothing while signed out or without a backend. A failure stays in the service's
// loadingError, which the page shows.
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
