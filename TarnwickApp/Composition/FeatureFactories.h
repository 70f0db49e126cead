#pragma once

#include <memory>

namespace tarnwick {

namespace platform {
class UrlOpener;
}
class AnalyticsHub;
class AppGroupsViewModelFactory;
class AppPreferences;
class AuthViewModelFactory;
class Clock;
class DependencyContainer;
class ArticlesViewModelFactory;
class BerriesViewModelFactory;
class CalendarViewModelFactory;
class FriendsViewModelFactory;
class HomeViewModelFactory;
class LockersViewModelFactory;
class OnboardingViewModelFactory;
class PacksViewModelFactory;
class SettingsViewModelFactory;
class SchedulesViewModelFactory;
class SessionsViewModelFactory;
class TimeLimitsViewModelFactory;
class TimerFactory;

// What the routes' views read beside their models, taken from the container with the factories.
struct ViewServices
{
    bool accountServiceConfigured;
    const Clock& clock;
    TimerFactory& timers;
    AppPreferences& preferences;
    AnalyticsHub& analytics;
    platform::UrlOpener& urlOpener;
};

// The view-model factories handed to the features' routes, each built from its services, typed. This is
// the one place those services are taken from the container: the routes never see it.
struct FeatureFactories
{
    // Shared so that the routes which use one keep it alive.
    std::shared_ptr<ArticlesViewModelFactory> articles;
    std::shared_ptr<AppGroupsViewModelFactory> appGroups;
    std::shared_ptr<AuthViewModelFactory> auth;
    std::shared_ptr<BerriesViewModelFactory> berries;
    std::shared_ptr<CalendarViewModelFactory> calendar;
    std::shared_ptr<FriendsViewModelFactory> friends;
    std::shared_ptr<HomeViewModelFactory> home;
    std::shared_ptr<LockersViewModelFactory> lockers;
    std::shared_ptr<OnboardingViewModelFactory> onboarding;
    std::shared_ptr<PacksViewModelFactory> packs;
    std::shared_ptr<SettingsViewModelFactory> settings;
    std::shared_ptr<SchedulesViewModelFactory> schedules;
    std::shared_ptr<SessionsViewModelFactory> sessions;
    std::shared_ptr<TimeLimitsViewModelFactory> timeLimits;
    std::shared_ptr<const ViewServices> views;
};

// Made once, by the launch: the content model, the tray window and the routes share them.
FeatureFactories makeFeatureFactories(DependencyContainer& services);

} // namespace tarnwick
