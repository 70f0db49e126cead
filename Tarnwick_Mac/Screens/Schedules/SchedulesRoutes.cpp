/*
 * Ties the schedules page and the editor popup to functions that build their widgets; these hold
 * the page model and the factory by reference, so both must live as long as the routes.
 */
#include "Tarnwick_Mac/Screens/Schedules/SchedulesRoutes.h"

#include "Tarnwick_Mac/Factories/SchedulesViewModelFactory.h"
#include "Tarnwick_Mac/Schedules/EditScheduleViewModel.h"
#include "Tarnwick_Mac/Schedules/SchedulesPopups.h"
#include "Tarnwick_Mac/Screens/Schedules/EditScheduleView.h"
#include "Tarnwick_Mac/Screens/Schedules/SchedulesPageView.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenRoutes.h"

namespace tarnwick {

void registerSchedulesPage(ScreenRoutes& routes, SchedulesViewModel& page)
{
    routes.addPage(
        AppPage::schedules, [&page](QWidget* parent) { return new SchedulesPageView(page, parent); });
}

void registerSchedulesRoutes(
    ScreenRoutes& routes, SchedulesViewModel& page, SchedulesViewModelFactory& models)
{
    registerSchedulesPage(routes, page);
    routes.addPopup(SchedulesPopups::Id::editSchedule, [&models](const AppPopup& popup, QWidget* parent) {
        // Null when the popup carries no schedule, and the editor's model is then made without
        // one. Otherwise it gets a copy.
        const SessionSchedule* schedule = popup.payload<SessionSchedule>();
        return ScreenRoutes::owning<EditScheduleView>(
            models.makeEditScheduleViewModel(schedule ? std::optional(*schedule) : std::nullopt), parent);
    });
}

} // namespace tarnwick
