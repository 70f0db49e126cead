#include "TarnwickApp/Screens/Onboarding/OnboardingRoutes.h"

#include "Platform/Autostart/LoginItem.h"
#include "Platform/InstalledApps/DesktopApplications.h"
#include "Platform/Notifications/NotificationServerProbe.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingScreen.h"
#include "TarnwickApp/Screens/Shell/ScreenContext.h"
#include "TarnwickApp/Shell/FeatureFlags.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"

#include <QLocale>

namespace tarnwick {
namespace {

std::optional<GroupApp> findInstalledApplication(const QString& id)
{
    const platform::DesktopApplicationScan scan { platform::applicationFolders(), QLocale().name(),
        appIdentifier() };
    const auto application = platform::findDesktopApplication(id, scan);
    if (!application)
        return std::nullopt;
    return GroupApp { application->id, application->name };
}

} // namespace

std::unique_ptr<OnboardingScreen> makeOnboardingScreen(
    const ScreenContext& context, WindowGateState& authGate)
{
    DependencyContainer& services = context.services;
    return std::make_unique<OnboardingScreen>(
        OnboardingScreen::Services { services.resolve<AppGroupService>(), services.resolve<Clock>(),
            services.resolve<InstalledApps>(), &findInstalledApplication,
            services.resolve<platform::LoginItem>(), services.resolve<AuthService>(),
            services.resolve<AnalyticsHub>(), services.resolve<Settings>(), context.viewManager,
            &platform::notificationServerAvailable, services.resolve<FeatureFlags>().accountServiceConfigured,
            &services.resolve<TimerFactory>() },
        authGate);
}

} // namespace tarnwick
