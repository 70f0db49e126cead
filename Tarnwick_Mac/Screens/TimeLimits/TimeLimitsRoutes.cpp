#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitsRoutes.h"

#include "Tarnwick_Mac/Factories/TimeLimitsViewModelFactory.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenRoutes.h"
#include "Tarnwick_Mac/Screens/TimeLimits/EditTimeLimitView.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitEmergencyExitView.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitsPageView.h"
#include "Tarnwick_Mac/TimeLimits/EditTimeLimitViewModel.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitEmergencyExitViewModel.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitsPopups.h"

namespace tarnwick {

void registerTimeLimitsPage(ScreenRoutes& routes, TimeLimitsViewModel& page)
{
    routes.addPage(
        AppPage::timeLimits, [&page](QWidget* parent) { return new TimeLimitsPageView(page, parent); });
}

void registerTimeLimitsRoutes(
    ScreenRoutes& routes, TimeLimitsViewModel& page, TimeLimitsViewModelFactory& models)
{
    registerTimeLimitsPage(routes, page);
    routes.addPopup(TimeLimitsPopups::Id::editTimeLimit, [&models](const AppPopup& popup, QWidget* parent) {
        const TimeLimit* limit = popup.payload<TimeLimit>();
        return ScreenRoutes::owning<EditTimeLimitView>(
            models.makeEditTimeLimitViewModel(limit ? std::optional(*limit) : std::nullopt), parent);
    });
    routes.addPopup(TimeLimitsPopups::Id::timeLimitEmergencyExit,
        [&models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            const TimeLimit* limit = popup.payload<TimeLimit>();
            return limit ? ScreenRoutes::owning<TimeLimitEmergencyExitView>(
                       models.makeTimeLimitEmergencyExitViewModel(*limit), parent)
                         : nullptr;
        });
}

} // namespace tarnwick
