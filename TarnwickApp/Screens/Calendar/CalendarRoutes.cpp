/*
 * Connects the calendar page to the main window. It registers the page with a function that builds
 * the view on request, and the first request also makes the view model and the navigator through
 * which the model opens other pages, popups and the desktop's calendar. Later requests build a new
 * view on the same model.
 */
#include "TarnwickApp/Screens/Calendar/CalendarRoutes.h"

#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Calendar/CalendarDesktop.h"
#include "TarnwickApp/Calendar/CalendarNavigator.h"
#include "TarnwickApp/Calendar/CalendarPage.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Calendar/CalendarViewModelFactory.h"
#include "TarnwickApp/Schedules/SchedulesPopups.h"
#include "TarnwickApp/Screens/Calendar/CalendarPageView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Shell/ViewManager.h"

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
        // The page is switched first, so the editor opens with the app groups page as the current
        // one.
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
    // The qualifier is needed: without it the name would resolve to this method, which would call
    // itself without end. The same holds for the settings below.
    void openCalendarApplication() override { tarnwick::openCalendarApplication(); }
    void openCalendarSettings() override { tarnwick::openCalendarSettings(); }

private:
    ViewManager& m_viewManager;
};

// The model is built with a reference to the navigator. Members are destroyed in reverse order, so
// the model goes first and never holds a dead navigator; keep the navigator declared above it.
struct CalendarPageModels
{
    std::unique_ptr<ViewManagerCalendarNavigator> navigator;
    std::unique_ptr<CalendarViewModel> model;
};

} // namespace

// The page is registered under the same id that showCalendarPage asks the view manager for.
PageEntry calendarPageEntry()
{
    return { calendarPageId, { "Mac", "page.calendar.title", "Calendar" },
        { "Mac", "page.calendar.subtitle", "Your schedules and sessions, by the hour" },
        { ShellImage::Source::designIcon, QStringLiteral("calendar") }, QStringLiteral("calendar"),
        SidebarPlace { SidebarGroup::main, 30 } };
}

void registerCalendarRoutes(ScreenRoutes& routes, std::shared_ptr<const CalendarViewModelFactory> factory,
    ViewManager& viewManager, TickSource& ticks)
{
    // Made the first time the page shows (the event service reaches the calendars only then), and
    // kept by the route for the life of the window's routes.
    auto models = std::make_shared<CalendarPageModels>();
    // Copies of this function share one set of models through the shared pointer. The view manager
    // and the tick source are captured by reference, so both must outlive the routes.
    routes.addPage(calendarPageEntry(), [models, factory, &viewManager, &ticks](QWidget* parent) {
        // Later visits skip this block, so what the model holds, such as the shown day, carries
        // over, and the connection below is made just once.
        if (!models->model) {
            models->navigator = std::make_unique<ViewManagerCalendarNavigator>(viewManager);
            models->model = factory->makeCalendarViewModel(*models->navigator, ticks);
            // The connection captures the bare pointer. Capturing models instead would let the
            // model's own connection keep it alive. With the model as context, the connection ends
            // when the model does.
            CalendarViewModel* model = models->model.get();
            QObject::connect(&viewManager, &ViewManager::currentDetailChanged, model,
                [model, &viewManager] { takeCalendarDayTarget(viewManager, *model); });
        }
        // A target may have been set before the connection above existed, so it is also taken
        // here. Doing it before the view is built lets the view's first render start from the
        // resulting state.
        takeCalendarDayTarget(viewManager, *models->model);
        return new CalendarPageView(*models->model, parent);
    });
}

} // namespace tarnwick
