#pragma once

#include <memory>

namespace tarnwick {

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

// The view-model factories handed to the features' routes, each built from its services, typed. This is
// the one place those services are taken from the container: the routes never see it.
struct FeatureFactories
{
    // Shared so that the routes which use one keep it alive.
    std::shared_ptr<ArticlesViewModelFactory> articles;
    std::shared_ptr<BerriesViewModelFactory> berries;
    std::shared_ptr<CalendarViewModelFactory> calendar;
    std::shared_ptr<FriendsViewModelFactory> friends;
    std::shared_ptr<HomeViewModelFactory> home;
    std::shared_ptr<LockersViewModelFactory> lockers;
    std::shared_ptr<OnboardingViewModelFactory> onboarding;
    std::shared_ptr<PacksViewModelFactory> packs;
    std::shared_ptr<SettingsViewModelFactory> settings;
};

FeatureFactories makeFeatureFactories(DependencyContainer& services);

} // namespace tarnwick
