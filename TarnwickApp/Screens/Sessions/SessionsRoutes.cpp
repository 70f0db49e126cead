/*
 * Connects the sessions page and its popups to the app's routes by registering functions that
 * build each view on demand. The page and three of the popups get their models from the factory,
 * while the summary of an ended session needs none. Popups about a particular session take it from
 * the popup's payload.
 */
#include "TarnwickApp/Screens/Sessions/SessionsRoutes.h"

#include "TarnwickApp/Screens/Sessions/EmergencyExitView.h"
#include "TarnwickApp/Screens/Sessions/EndSessionConfirmView.h"
#include "TarnwickApp/Screens/Sessions/SessionEndedView.h"
#include "TarnwickApp/Screens/Sessions/SessionsPageView.h"
#include "TarnwickApp/Screens/Sessions/StartSessionView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Sessions/EmergencyExitViewModel.h"
#include "TarnwickApp/Sessions/EndSessionConfirmViewModel.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickApp/Sessions/SessionsViewModelFactory.h"
#include "TarnwickApp/Sessions/StartSessionViewModel.h"

namespace tarnwick {

PageEntry sessionsPageEntry()
{
    return { sessionsPageId, { "Mac", "page.sessions.title", "Sessions" },
        { "Mac", "page.sessions.subtitle", "Lock in, and see how it went" },
        { ShellImage::Source::designIcon, QStringLiteral("Sessions") }, QStringLiteral("sessions"),
        SidebarPlace { SidebarGroup::main, 20 } };
}

// The page model is captured by reference, so it must outlive the route and the views built from
// it.
void registerSessionsPage(ScreenRoutes& routes, SessionsViewModel& page)
{
    routes.addPage(
        sessionsPageEntry(), [&page](QWidget* parent) { return new SessionsPageView(page, parent); });
}

// The lambdas copy the shared pointer, which keeps the factory alive as long as the routes. The
// tick source and the view manager are held by reference and must outlive them.
void registerSessionsRoutes(ScreenRoutes& routes, std::shared_ptr<const SessionsViewModelFactory> models,
    TickSource& ticks, ViewManager& viewManager)
{
    routes.addPage<SessionsPageView, SessionsViewModel>(
        sessionsPageEntry(), [models, &ticks] { return models->makeSessionsViewModel(ticks); });
    routes.addPopup(SessionsPopups::Id::startSession, [models](const AppPopup&, QWidget* parent) {
        return ScreenRoutes::owning<StartSessionView>(models->makeStartSessionViewModel(), parent);
    });
    routes.addPopup(
        SessionsPopups::Id::endSessionConfirm, [models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            const LockSession* session = popup.payload<LockSession>();
            // A popup without a LockSession payload gives nullptr and no view; the other session
            // popups below do the same.
            return session ? ScreenRoutes::owning<EndSessionConfirmView>(
                       models->makeEndSessionConfirmViewModel(*session), parent)
                           : nullptr;
        });
    routes.addPopup(
        SessionsPopups::Id::emergencyExit, [models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            const LockSession* session = popup.payload<LockSession>();
            return session ? ScreenRoutes::owning<EmergencyExitView>(
                       models->makeEmergencyExitViewModel(*session), parent)
                           : nullptr;
        });
    routes.addPopup(
        SessionsPopups::Id::sessionEnded, [&viewManager](const AppPopup& popup, QWidget* parent) -> QWidget* {
            const LockSession* session = popup.payload<LockSession>();
            // The view copies the session into its subtitle text, so the payload need not outlive
            // this call.
            return session ? new SessionEndedView(*session, viewManager, parent) : nullptr;
        });
}

} // namespace tarnwick
