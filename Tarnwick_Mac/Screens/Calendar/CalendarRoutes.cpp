/*
 * Registers the Calendar page with the window's routes and connects its view model to the rest of
 * the program. The page's factory makes the navigator and the model on its first run and reuses
 * them for later pages, so the model's state outlasts a single page widget. The model leaves the
 * page through the navigator, which turns its requests into calls on the view manager or the
 * desktop. A day asked for from outside is handed to the model when a page is built and whenever
 * the view manager's current detail changes.
 */
#include "Tarnwick_Mac/Screens/Calendar/CalendarRoutes.h"

#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"
#include "Tarnwick_Mac/AppGroups/AppGroupEditorTarget.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/AppGroups/AppGroupsPage.h"
#include "Tarnwick_Mac/Calendar/CalendarDesktop.h"
#include "Tarnwick_Mac/Calendar/CalendarEventService.h"
#include "Tarnwick_Mac/Calendar/CalendarNavigator.h"
#include "Tarnwick_Mac/Calendar/CalendarPage.h"
#include "Tarnwick_Mac/Calendar/CalendarViewModel.h"
#include "Tarnwick_Mac/Composition/DependencyContainer.h"
#include "Tarnwick_Mac/Schedules/ScheduleService.h"
#include "Tarnwick_Mac/Schedules/SchedulesPopups.h"
#include "Tarnwick_Mac/Screens/Calendar/CalendarPageView.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenContext.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenRoutes.h"
#include "Tarnwick_Mac/Sessions/SessionRepository.h"
#include "Tarnwick_Mac/Sessions/SessionService.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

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
        // The groups page comes first, so that the editor opens over the page the new group
        // belongs to.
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
    // The qualified name is needed: inside the class the plain name finds this method, which would
    // then call itself without end.
    void openCalendarApplication() override { tarnwick::openCalendarApplication(); }
    void openCalendarSettings() override { tarnwick::openCalendarSettings(); }

private:
    ViewManager& m_viewManager;
};

// The order of the members matters: they are destroyed in reverse, so the model goes before the
// navigator it was given.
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
    // Taken out of the context one by one so that the factory below refers to these objects
    // themselves and not to `context`, which need not outlive this call. The objects must outlive
    // the routes.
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
            // The navigator has to exist before the model, which is built with a reference to it.
            models->navigator = std::make_unique<ViewManagerCalendarNavigator>(viewManager);
            models->model = std::make_unique<CalendarViewModel>(CalendarViewModel::Collaborators {
                services.resolve<ScheduleService>(), services.resolve<SessionService>(),
                services.resolve<SessionRepository>(), services.resolve<AppGroupService>(), events,
                *models->navigator, services.resolve<Settings>(), services.resolve<Clock>(), ticks });
            CalendarViewModel* model = models->model.get();
            // The model is the connection's context object, so the connection ends with it. The
            // lambda holds a plain pointer on purpose: a shared `models` in it would keep the
            // model alive for as long as the connection, and the connection for as long as the
            // model.
            QObject::connect(&viewManager, &ViewManager::currentDetailChanged, model,
                [model, &viewManager] { takeCalendarDayTarget(viewManager, *model); });
        }
        // The signal reports just the changes after the connection was made, so a target set
        // before this page was built is picked up here.
        takeCalendarDayTarget(viewManager, *models->model);
        return new CalendarPageView(*models->model, parent);
    });
}

} // namespace tarnwick
