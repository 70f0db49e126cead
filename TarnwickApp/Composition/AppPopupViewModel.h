#pragma once

#include <QObject>

namespace tarnwick {

class AppGroupsViewModelFactory;
class AuthViewModelFactory;
class SchedulesViewModelFactory;
class SessionsViewModelFactory;
class TimeLimitsViewModelFactory;

// The factories the core screens build their view models with. Holds nothing else; the container
// owns the factories for the life of the process. Main thread.
class AppPopupViewModel final : public QObject
{
    Q_OBJECT

public:
    struct Factories
    {
        AuthViewModelFactory& authViewModelFactory;
        AppGroupsViewModelFactory& appGroupsViewModelFactory;
        SessionsViewModelFactory& sessionsViewModelFactory;
        SchedulesViewModelFactory& schedulesViewModelFactory;
        TimeLimitsViewModelFactory& timeLimitsViewModelFactory;
    };

    explicit AppPopupViewModel(Factories factories, QObject* parent = nullptr);

    AuthViewModelFactory& authViewModelFactory() const { return m_factories.authViewModelFactory; }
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
    Factories m_factories;
};

} // namespace tarnwick
