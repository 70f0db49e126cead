/*
 * Tells the route table how to build the sessions page and its four popups. The builders run
 * later, when a route is opened, and hold references to the page model, the model factory and the
 * view manager, so these must outlive the routes. Opening the start popup needs no data, while the
 * other three take the session they are about from the popup's payload.
 */
#include "Tarnwick_Mac/Screens/Sessions/SessionsRoutes.h"

#include "Tarnwick_Mac/Factories/SessionsViewModelFactory.h"
#include "Tarnwick_Mac/Screens/Sessions/EmergencyExitView.h"
#include "Tarnwick_Mac/Screens/Sessions/EndSessionConfirmView.h"
#include "Tarnwick_Mac/Screens/Sessions/SessionEndedView.h"
#include "Tarnwick_Mac/Screens/Sessions/SessionsPageView.h"
#include "Tarnwick_Mac/Screens/Sessions/StartSessionView.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenRoutes.h"
#include "Tarnwick_Mac/Sessions/EmergencyExitViewModel.h"
#include "Tarnwick_Mac/Sessions/EndSessionConfirmViewModel.h"
#include "Tarnwick_Mac/Sessions/SessionsPopups.h"
#include "Tarnwick_Mac/Sessions/StartSessionViewModel.h"

namespace tarnwick {

void registerSessionsPage(ScreenRoutes& routes, SessionsViewModel& page)
{
    routes.addPage(
        AppPage::sessions, [&page](QWidget* parent) { return new SessionsPageView(page, parent); });
}

void registerSessionsRoutes(
    ScreenRoutes& routes, SessionsViewModel& page, SessionsViewModelFactory& models, ViewManager& viewManager)
{
    registerSessionsPage(routes, page);
    routes.addPopup(SessionsPopups::Id::startSession, [&models](const AppPopup&, QWidget* parent) {
        return ScreenRoutes::owning<StartSessionView>(models.makeStartSessionViewModel(), parent);
    });
    routes.addPopup(
        SessionsPopups::Id::endSessionConfirm, [&models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            // The payload comes as a pointer that may be null. In that case no model is made and
            // the builder returns no widget; the two popups below follow the same rule.
            const LockSession* session = popup.payload<LockSession>();
            return session ? ScreenRoutes::owning<EndSessionConfirmView>(
                       models.makeEndSessionConfirmViewModel(*session), parent)
                           : nullptr;
        });
    routes.addPopup(
        SessionsPopups::Id::emergencyExit, [&models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            const LockSession* session = popup.payload<LockSession>();
            return session
                ? ScreenRoutes::owning<EmergencyExitView>(models.makeEmergencyExitViewModel(*session), parent)
                : nullptr;
        });
    // This popup has no view model: the view gets the session and the view manager directly, so
    // the factory is not captured.
    routes.addPopup(
        SessionsPopups::Id::sessionEnded, [&viewManager](const AppPopup& popup, QWidget* parent) -> QWidget* {
            const LockSession* session = popup.payload<LockSession>();
            return session ? new SessionEndedView(*session, viewManager, parent) : nullptr;
        });
}

} // namespace tarnwick
