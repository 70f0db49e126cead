/*
 * Tells the screen routes how to build the time-limits page and its two popups, the limit editor
 * and the emergency exit. The page can be registered over a model the caller already holds or with
 * one made by the factory, and both ways use the same page entry. The popups read their limit from
 * the popup's payload and get their view models from the factory.
 */
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitsRoutes.h"

#include "Tarnwick_Mac/Factories/TimeLimitsViewModelFactory.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenRoutes.h"
#include "Tarnwick_Mac/Screens/TimeLimits/EditTimeLimitView.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitEmergencyExitView.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitsPageView.h"
#include "Tarnwick_Mac/TimeLimits/EditTimeLimitViewModel.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitEmergencyExitViewModel.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitsPage.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitsPopups.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitsViewModel.h"

namespace tarnwick {

PageEntry timeLimitsPageEntry()
{
    return { timeLimitsPageId, { "Mac", "page.timeLimits.title", "Time limits" },
        { "Mac", "page.timeLimits.subtitle", "A set time each day for an app group" },
        { ShellImage::Source::designIcon, QStringLiteral("Clock") }, QStringLiteral("time_limits"),
        SidebarPlace { SidebarGroup::habits, 20 } };
}

void registerTimeLimitsPage(ScreenRoutes& routes, TimeLimitsViewModel& page)
{
    // The builder keeps a reference to the model, so the model must outlive the routes.
    routes.addPage(
        timeLimitsPageEntry(), [&page](QWidget* parent) { return new TimeLimitsPageView(page, parent); });
}

void registerTimeLimitsRoutes(ScreenRoutes& routes, TimeLimitsViewModelFactory& models)
{
    // This builder and the two popup builders below hold the factory by reference, so it must
    // outlive the routes.
    routes.addPage<TimeLimitsPageView, TimeLimitsViewModel>(
        timeLimitsPageEntry(), [&models] { return models.makeTimeLimitsViewModel(); });
    routes.addPopup(TimeLimitsPopups::Id::editTimeLimit, [&models](const AppPopup& popup, QWidget* parent) {
        // Without a limit in the payload the editor's view model gets nullopt in place of a limit
        // to edit. With one, it gets a copy and not a pointer into the popup.
        const TimeLimit* limit = popup.payload<TimeLimit>();
        return ScreenRoutes::owning<EditTimeLimitView>(
            models.makeEditTimeLimitViewModel(limit ? std::optional(*limit) : std::nullopt), parent);
    });
    routes.addPopup(TimeLimitsPopups::Id::timeLimitEmergencyExit,
        [&models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            const TimeLimit* limit = popup.payload<TimeLimit>();
            // An emergency exit makes no sense without a limit, so a popup lacking one yields no
            // widget.
            return limit ? ScreenRoutes::owning<TimeLimitEmergencyExitView>(
                       models.makeTimeLimitEmergencyExitViewModel(*limit), parent)
                         : nullptr;
        });
}

} // namespace tarnwick
