/*
 * Tells the shell's route table how to build the Schedules page and the schedule editor. The page
 * can be registered over a model the caller keeps or over a factory that makes one; both ways use
 * the same page entry, so its id and titles agree.
 */
#include "TarnwickApp/Screens/Schedules/SchedulesRoutes.h"

#include "TarnwickApp/Schedules/EditScheduleViewModel.h"
#include "TarnwickApp/Schedules/SchedulesPage.h"
#include "TarnwickApp/Schedules/SchedulesPopups.h"
#include "TarnwickApp/Schedules/SchedulesViewModel.h"
#include "TarnwickApp/Schedules/SchedulesViewModelFactory.h"
#include "TarnwickApp/Screens/Schedules/EditScheduleView.h"
#include "TarnwickApp/Screens/Schedules/SchedulesPageView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"

namespace tarnwick {

PageEntry schedulesPageEntry()
{
    return { schedulesPageId, { "Mac", "page.schedules.title", "Schedules" },
        { "Mac", "page.schedules.subtitle", "Sessions that start on their own" },
        { ShellImage::Source::designIcon, QStringLiteral("Schedule") }, QStringLiteral("schedules"),
        SidebarPlace { SidebarGroup::habits, 10 } };
}

void registerSchedulesPage(ScreenRoutes& routes, SchedulesViewModel& page)
{
    // The builder holds `page` by reference, so the model must outlive the routes and the views
    // built from it.
    routes.addPage(
        schedulesPageEntry(), [&page](QWidget* parent) { return new SchedulesPageView(page, parent); });
}

void registerSchedulesRoutes(ScreenRoutes& routes, std::shared_ptr<const SchedulesViewModelFactory> models)
{
    // Each lambda holds its own share of the factory, which keeps it alive for as long as the
    // routes may call it.
    routes.addPage<SchedulesPageView, SchedulesViewModel>(
        schedulesPageEntry(), [models] { return models->makeSchedulesViewModel(); });
    routes.addPopup(SchedulesPopups::Id::editSchedule, [models](const AppPopup& popup, QWidget* parent) {
        // A popup without a schedule as payload gives null here and opens the editor for a new
        // schedule; otherwise the schedule is copied into the optional.
        const SessionSchedule* schedule = popup.payload<SessionSchedule>();
        return ScreenRoutes::owning<EditScheduleView>(
            models->makeEditScheduleViewModel(schedule ? std::optional(*schedule) : std::nullopt), parent);
    });
}

} // namespace tarnwick
