/*
 * Carries a fixed set of factory references from the code that builds the popup model to the code
 * that builds popups: they go in together as one struct and come out one at a time through const
 * accessors.
 */
#pragma once

#include <QObject>

namespace tarnwick {

class AppGroupsViewModelFactory;
class AuthViewModelFactory;
class SchedulesViewModelFactory;
class SessionsViewModelFactory;
class SettingsViewModelFactory;
class SocialViewModelFactory;
class TimeLimitsViewModelFactory;

// The factories the popup host builds a popup's view model with. Holds nothing else; the container
// owns the factories for the life of the process. Main thread.
class AppPopupViewModel final : public QObject
{
    Q_OBJECT

public:
    // Filled by position, in the order declared here. Each member is a reference to a different
    // class, so a swapped or missing factory fails to compile.
    struct Factories
    {
        AuthViewModelFactory& authViewModelFactory;
        SettingsViewModelFactory& settingsViewModelFactory;
        SocialViewModelFactory& socialViewModelFactory;
        AppGroupsViewModelFactory& appGroupsViewModelFactory;
        SessionsViewModelFactory& sessionsViewModelFactory;
        SchedulesViewModelFactory& schedulesViewModelFactory;
        TimeLimitsViewModelFactory& timeLimitsViewModelFactory;
    };

    explicit AppPopupViewModel(Factories factories, QObject* parent = nullptr);

    // The const covers this model alone: a reference member does not pass constness on, so callers
    // get a factory they can change.
    AuthViewModelFactory& authViewModelFactory() const { return m_factories.authViewModelFactory; }
    SettingsViewModelFactory& settingsViewModelFactory() const
    {
        return m_factories.settingsViewModelFactory;
    }
    SocialViewModelFactory& socialViewModelFactory() const { return m_factories.socialViewModelFactory; }
    AppGroupsViewModelFactory& appGroupsViewModelFactory() const
    {
        return m_factories.appGroupsViewModelFactory;
    }
    SessionsViewModelFactory& sessionsViewModelFactory() const
    {
        return m_factories.sessionsViewModelFactory;
    }
    SchedulesViewModelFactory& schedulesViewModelFactory() const
    {
        return m_factories.schedulesViewModelFactory;
    }
    TimeLimitsViewModelFactory& timeLimitsViewModelFactory() const
    {
        return m_factories.timeLimitsViewModelFactory;
    }

private:
    // Copying the struct copies references, not factories.
    Factories m_factories;
};

} // namespace tarnwick
