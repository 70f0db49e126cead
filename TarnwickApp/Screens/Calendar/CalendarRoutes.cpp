#include "TarnwickApp/Screens/Calendar/CalendarRoutes.h"

#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Calendar/CalendarDesktop.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Calendar/CalendarNavigator.h"
#include "TarnwickApp/Calendar/CalendarPage.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Schedules/SchedulesPopups.h"
#include "TarnwickApp/Screens/Calendar/CalendarPageView.h"
#include "TarnwickApp/Screens/Shell/ScreenContext.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Sessions/SessionRepository.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"

namespace tarnwick {
namespace {

// The calendar's ways out, through the main window's navigation and the desktop.
class ViewManagerCalendarNavigator final : public CalendarNavigator
{
public:
    explicit ViewManagerCalendarNavigator(ViewManager& viewManager)
        : m_viewManager(viewManager)
    { }

    void showCalendarPage() override { m_viewManager.showPage(calendarPageId); }
    void showNewAppGroupEditor(const QUuid& newGroupId) override
    {
        m_viewManager.showPage(appGroupsPageId);
        showAppGroupEditor(m_viewManager, AppGroupEditorTarget { newGroupId, std::nullopt });
    }
    void presentScheduleEditor(const SessionSchedule& schedule) override
    {
        m_viewManager.present(SchedulesPopups::editSchedule(schedule), true);
    }
    void presentError(const std::exception_ptr& error) override
    {
        m_viewManager.present(AppPopup::errorSheet(error), true);
    }
    void openCalendarApplication() override { tarnwick::openCalendarApplication(); }
    void openCalendarSettings() override { tarnwick::openCalendarSettings(); }

private:
    ViewManager& m_viewManager;
};

struct CalendarPageModels
{
    std::unique_ptr<ViewManagerCalendarNavigator> navigator;
    std::unique_ptr<CalendarViewModel> model;
};

} // namespace

PageEntry calendarPageEntry()
{
    return { calendarPageId, { "Mac", "page.calendar.title", "Calendar" },
        { "Mac", "page.calendar.subtitle", "Your schedules and sessions, by the hour" },
        { ShellImage::Source::designIcon, QStringLiteral("calendar") }, QStringLiteral("calendar"),
        SidebarPlace { SidebarGroup::main, 30 } };
}

void registerCalendarRoutes(ScreenRoutes& routes, const ScreenContext& context)
{
    DependencyContainer& services = context.services;
    ViewManager& viewManager = context.viewManager;
    TickSource& ticks = context.ticks;
    // Made the first time the page shows (the event service reaches the calendars only then), and
    // kept by the route for the life of the window's routes.
    auto models = std::make_shared<CalendarPageModels>();
    routes.addPage(calendarPageEntry(), [models, &services, &viewManager, &ticks](QWidget* parent) {
        if (!models->model) {
            // The event service first: it starts reading the calendars when it is made.
            CalendarEventService& events = services.resolve<CalendarEventService>();
            models->navigator = std::make_unique<ViewManagerCalendarNavigator>(viewManager);
            models->model = std::make_unique<CalendarViewModel>(CalendarViewModel::Collaborators {
                services.resolve<ScheduleService>(), services.resolve<SessionService>(),
                services.resolve<SessionRepository>(), services.resolve<AppGroupService>(), events,
                *models->navigator, services.resolve<Settings>(), services.resolve<Clock>(), ticks });
            CalendarViewModel* model = models->model.get();
            QObject::connect(&viewManager, &ViewManager::currentDetailChanged, model,
                [model, &viewManager] { takeCalendarDayTarget(viewManager, *model); });
        }
        takeCalendarDayTarget(viewManager, *models->model);
        return new CalendarPageView(*models->model, parent);
    });
}

} // namespace tarnwick
