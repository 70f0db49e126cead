#pragma once

#include "TarnwickApp/AppGroups/GroupApp.h"
#include "TarnwickApp/Onboarding/OnboardingGroupPicker.h"
#include "TarnwickApp/Onboarding/OnboardingViewModel.h"
#include "TarnwickApp/Onboarding/OnboardingWindowGateState.h"
#include "TarnwickApp/Onboarding/OpenAtLoginModel.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

namespace platform {
class LoginItem;
}

class AnalyticsHub;
class AppGroupService;
class AuthService;
class Clock;
class InstalledApps;
class Settings;
class ViewManager;
class WindowGateState;

// The first run's models, which read one another: kept together so none outlives what it reads.
struct OnboardingModels
{
    std::unique_ptr<OnboardingGroupPicker> distractions;
    std::unique_ptr<OnboardingGroupPicker> exceptions;
    std::unique_ptr<OpenAtLoginModel> openAtLogin;
    std::unique_ptr<OnboardingViewModel> model;
    // The window's gate: shut until the first account state is known and the first run is done.
    std::unique_ptr<OnboardingWindowGateState> gate;
};

// Builds the first run's models over the services they need; every call returns new models owned by
// the caller.
class OnboardingViewModelFactory final
{
public:
    struct Services
    {
        AppGroupService& groups;
        const Clock& clock;
        InstalledApps& installedApps;
        // The installed application of a desktop-file id; nothing when it is not installed.
        std::function<std::optional<GroupApp>(const QString& id)> findInstalled;
        platform::LoginItem& loginItem;
        AuthService& auth;
        AnalyticsHub& analytics;
        Settings& settings;
        ViewManager& viewManager;
        // Whether a notification server answers on the session bus; none: one does.
        std::function<bool()> notificationServerAvailable;
    };

    explicit OnboardingViewModelFactory(Services services);

    // `authGate` says when the first account state is known.
    OnboardingModels makeOnboardingModels(WindowGateState& authGate) const;

private:
    Services m_services;
};

// The installed application of a desktop-file id in the current language, from the desktop entries of
// the XDG application folders; nothing without an entry.
std::optional<GroupApp> findInstalledDesktopApplication(const QString& id);

} // namespace tarnwick
