/*
 * Connects the time-limit page and its two popups to the app's screen routes. The registered
 * functions run later, when a screen is opened, and build the view together with the model it
 * needs. What they capture must therefore still be valid then: the shared factory is held by each
 * function, while a page model passed by reference remains the caller's duty.
 */
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsRoutes.h"

#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Screens/TimeLimits/EditTimeLimitView.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitEmergencyExitView.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsPageView.h"
#include "TarnwickApp/TimeLimits/EditTimeLimitViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitEmergencyExitViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPage.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPopups.h"
#include "TarnwickApp/TimeLimits/TimeLimitsViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitsViewModelFactory.h"

namespace tarnwick {

// Both ways of registering the page use this entry, so its id, titles and sidebar place cannot
// drift apart.
PageEntry timeLimitsPageEntry()
{
    return { timeLimitsPageId, { "Mac", "page.timeLimits.title", "Time limits" },
        { "Mac", "page.timeLimits.subtitle", "A set time each day for an app group" },
        { ShellImage::Source::designIcon, QStringLiteral("Clock") }, QStringLiteral("time_limits"),
        SidebarPlace { SidebarGroup::habits, 20 } };
}

// The model is captured by reference, so it has to outlive the routes and the page made from them.
void registerTimeLimitsPage(ScreenRoutes& routes, TimeLimitsViewModel& page)
{
    routes.addPage(
        timeLimitsPageEntry(), [&page](QWidget* parent) { return new TimeLimitsPageView(page, parent); });
}

void registerTimeLimitsRoutes(ScreenRoutes& routes, std::shared_ptr<const TimeLimitsViewModelFactory> models)
{
    // Each function holds its own shared pointer, which keeps the factory alive for as long as the
    // route exists.
    routes.addPage<TimeLimitsPageView, TimeLimitsViewModel>(
        timeLimitsPageEntry(), [models] { return models->makeTimeLimitsViewModel(); });
    routes.addPopup(TimeLimitsPopups::Id::editTimeLimit, [models](const AppPopup& popup, QWidget* parent) {
        // The payload is optional here. Without a limit the editor's model gets nullopt, and with
        // one it gets a copy.
        const TimeLimit* limit = popup.payload<TimeLimit>();
        return ScreenRoutes::owning<EditTimeLimitView>(
            models->makeEditTimeLimitViewModel(limit ? std::optional(*limit) : std::nullopt), parent);
    });
    routes.addPopup(TimeLimitsPopups::Id::timeLimitEmergencyExit,
        [models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            // An exit always concerns a particular limit, so without one no view is made and the
            // result is null.
            const TimeLimit* limit = popup.payload<TimeLimit>();
            return limit ? ScreenRoutes::owning<TimeLimitEmergencyExitView>(
                       models->makeTimeLimitEmergencyExitViewModel(*limit), parent)
                         : nullptr;
        });
}

} // namespace tarnwick
