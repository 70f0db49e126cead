#pragma once

#include "TarnwickApp/TimeLimits/TimeLimit.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

class AnalyticsHub;
class AppGroupService;
class EditTimeLimitViewModel;
class TimeLimitEmergencyExitViewModel;
class InstalledApps;
class TimeLimitService;
class TimeLimitsViewModel;
class TimerFactory;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
class TimeLimitsViewModelFactory final
{
public:
    // How a browser's identifier is named on the page and in the tray window.
    using BrowserNamer = std::function<std::optional<QString>(const QString& identifier)>;

    TimeLimitsViewModelFactory(TimeLimitService& timeLimitService, AppGroupService& appGroupService,
        AnalyticsHub& analytics, ViewManager& viewManager, TimerFactory& timers, InstalledApps& installedApps,
        BrowserNamer browserName);

    // The Time limits page's model, or the tray window's. The timers pace its 15-second refresh.
    std::unique_ptr<TimeLimitsViewModel> makeTimeLimitsViewModel() const;
    // The editor popup for a limit, or for a new one without.
    std::unique_ptr<EditTimeLimitViewModel> makeEditTimeLimitViewModel(std::optional<TimeLimit> limit) const;
    std::unique_ptr<TimeLimitEmergencyExitViewModel> makeTimeLimitEmergencyExitViewModel(
        TimeLimit limit) const;

private:
    TimeLimitService& m_timeLimitService;
    AppGroupService& m_appGroupService;
    AnalyticsHub& m_analytics;
    ViewManager& m_viewManager;
    TimerFactory& m_timers;
    InstalledApps& m_installedApps;
    BrowserNamer m_browserName;
};

} // namespace tarnwick
