/*
 * Supplies the functions that turn a page or a popup into a widget. The two differ in ownership: a
 * page view refers to a view model that belongs to the content model, while a popup gets a model
 * of its own that goes with its view. A null widget means that nothing is built here for the
 * request. The returned page and popup functions hold references, so the content model and the
 * view manager must outlive them. The page list stands in both pages() and isPageBuilt(), and the
 * two have to change together.
 */
#include "Tarnwick_Mac/Screens/App/AppViewProviders.h"

#include "Tarnwick_Mac/Account/AccountMismatchViewModel.h"
#include "Tarnwick_Mac/Account/SignInViewModel.h"
#include "Tarnwick_Mac/AppGroups/AppGroupsViewModel.h"
#include "Tarnwick_Mac/AppGroups/DeleteAppGroupViewModel.h"
#include "Tarnwick_Mac/AppGroups/EditAppGroupViewModel.h"
#include "Tarnwick_Mac/Composition/AppPopupViewModel.h"
#include "Tarnwick_Mac/Composition/ContentViewModel.h"
#include "Tarnwick_Mac/Factories/AppGroupsViewModelFactory.h"
#include "Tarnwick_Mac/Factories/AuthViewModelFactory.h"
#include "Tarnwick_Mac/Factories/SchedulesViewModelFactory.h"
#include "Tarnwick_Mac/Factories/SessionsViewModelFactory.h"
#include "Tarnwick_Mac/Factories/TimeLimitsViewModelFactory.h"
#include "Tarnwick_Mac/Schedules/EditScheduleViewModel.h"
#include "Tarnwick_Mac/Schedules/SchedulesViewModel.h"
#include "Tarnwick_Mac/Screens/Account/AccountMismatchView.h"
#include "Tarnwick_Mac/Screens/Account/SignInView.h"
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupEditorView.h"
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupsPageView.h"
#include "Tarnwick_Mac/Screens/AppGroups/DeleteAppGroupConfirmView.h"
#include "Tarnwick_Mac/Screens/Schedules/EditScheduleView.h"
#include "Tarnwick_Mac/Screens/Schedules/SchedulesPageView.h"
#include "Tarnwick_Mac/Screens/Sessions/EmergencyExitView.h"
#include "Tarnwick_Mac/Screens/Sessions/EndSessionConfirmView.h"
#include "Tarnwick_Mac/Screens/Sessions/SessionEndedView.h"
#include "Tarnwick_Mac/Screens/Sessions/SessionsPageView.h"
#include "Tarnwick_Mac/Screens/Sessions/StartSessionView.h"
#include "Tarnwick_Mac/Screens/TimeLimits/EditTimeLimitView.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitEmergencyExitView.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitsPageView.h"
#include "Tarnwick_Mac/Sessions/EmergencyExitViewModel.h"
#include "Tarnwick_Mac/Sessions/EndSessionConfirmViewModel.h"
#include "Tarnwick_Mac/Sessions/SessionsViewModel.h"
#include "Tarnwick_Mac/Sessions/StartSessionViewModel.h"
#include "Tarnwick_Mac/Shell/AppPage.h"
#include "Tarnwick_Mac/Shell/AppPopup.h"
#include "Tarnwick_Mac/TimeLimits/EditTimeLimitViewModel.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitEmergencyExitViewModel.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitsViewModel.h"

namespace tarnwick::AppViewProviders {

namespace {

// A popup's view owns the model it was built with: the model goes after the view's own widgets.
template <typename View, typename Model> QWidget* owning(std::unique_ptr<Model> model, QWidget* parent)
{
    // The view is built while the unique_ptr still owns the model, so a constructor that throws
    // leaks nothing. Only then is the model released and made the view's child, which Qt deletes
    // along with its parent.
    auto* view = new View(*model, parent);
    model.release()->setParent(view);
    return view;
}

} // namespace

PageViewProvider pages(ContentViewModel& content)
{
    // The argument's type selects the other overload, so this is no recursion. The models are the
    // content model's own, so a page that is built again finds the same state.
    return pages(PageModels { content.sessionsViewModel(), content.appGroupsViewModel(),
        content.schedulesViewModel(), content.timeLimitsViewModel() });
}

PageViewProvider pages(PageModels models)
{
    // Captured by value because the parameter is gone once this function returns; the copy still
    // refers to the same view models.
    return [models](AppPage page, QWidget* parent) -> QWidget* {
        switch (page) {
        case AppPage::sessions:
            return new SessionsPageView(models.sessions, parent);
        case AppPage::schedules:
            return new SchedulesPageView(models.schedules, parent);
        case AppPage::timeLimits:
            return new TimeLimitsPageView(models.timeLimits, parent);
        case AppPage::appGroups:
            return new AppGroupsPageView(models.appGroups, parent);
        // A page without a case gives no widget, matching the false that isPageBuilt() gives for
        // it.
        default:
            return nullptr;
        }
    };
}

// Lets a caller ask about a page without building it. It captures nothing, so it may be kept for
// any length of time. A page listed here but not in pages() would be announced and then come out
// null.
PagePredicate isPageBuilt()
{
    return [](AppPage page) {
        switch (page) {
        case AppPage::sessions:
        case AppPage::schedules:
        case AppPage::timeLimits:
        case AppPage::appGroups:
            return true;
        default:
            return false;
        }
    };
}

PopupViewProvider popups(ContentViewModel& content, ViewManager& viewManager)
{
    return [&content, &viewManager](const AppPopup& popup, QWidget* parent) -> QWidget* {
        // Looked up for each popup rather than once when the provider is made.
        const AppPopupViewModel& factories = content.appPopupViewModel();
        switch (popup.kind()) {
        case AppPopup::Kind::signIn:
            return owning<SignInView>(factories.authViewModelFactory().makeSignInViewModel(), parent);
        case AppPopup::Kind::accountMismatch:
            // Both accounts are dereferenced below, so either one missing ends in no popup.
            if (!popup.existingAccount() || !popup.newAccount())
                return nullptr;
            return owning<AccountMismatchView>(factories.authViewModelFactory().makeAccountMismatchViewModel(
                                                   *popup.existingAccount(), *popup.newAccount()),
                parent);
        case AppPopup::Kind::startSession:
            return owning<StartSessionView>(
                factories.sessionsViewModelFactory().makeStartSessionViewModel(), parent);
        case AppPopup::Kind::endSessionConfirm:
            // The session cases check first because their factory calls and views take a session
            // itself, not an optional one.
            if (!popup.session())
                return nullptr;
            return owning<EndSessionConfirmView>(
                factories.sessionsViewModelFactory().makeEndSessionConfirmViewModel(*popup.session()),
                parent);
        case AppPopup::Kind::emergencyExit:
            if (!popup.session())
                return nullptr;
            return owning<EmergencyExitView>(
                factories.sessionsViewModelFactory().makeEmergencyExitViewModel(*popup.session()), parent);
        case AppPopup::Kind::sessionEnded:
            if (!popup.session())
                return nullptr;
            // Built directly, without owning(): this view takes the session and the view manager
            // and has no model to hand over.
            return new SessionEndedView(*popup.session(), viewManager, parent);
        case AppPopup::Kind::editAppGroup:
            // The group is passed on unchecked, present or not, unlike in the delete case below.
            // The placement is fixed to the sheet here, while the delete popup brings its own.
            return owning<AppGroupEditorView>(factories.appGroupsViewModelFactory().makeEditAppGroupViewModel(
                                                  popup.appGroup(), AppGroupEditorPlacement::sheet),
                parent);
        case AppPopup::Kind::deleteAppGroup:
            if (!popup.appGroup())
                return nullptr;
            return owning<DeleteAppGroupConfirmView>(
                factories.appGroupsViewModelFactory().makeDeleteAppGroupViewModel(
                    *popup.appGroup(), popup.placement()),
                parent);
        case AppPopup::Kind::editSchedule:
            // A popup without a schedule is allowed: the edit view model takes an optional one and
            // has an id ready for a new draft.
            return owning<EditScheduleView>(
                factories.schedulesViewModelFactory().makeEditScheduleViewModel(popup.schedule()), parent);
        case AppPopup::Kind::editTimeLimit:
            return owning<EditTimeLimitView>(
                factories.timeLimitsViewModelFactory().makeEditTimeLimitViewModel(popup.timeLimit()), parent);
        case AppPopup::Kind::timeLimitEmergencyExit:
            // Unlike the editor above, this view needs an existing limit, so a popup without one
            // builds nothing.
            if (!popup.timeLimit())
                return nullptr;
            return owning<TimeLimitEmergencyExitView>(
                factories.timeLimitsViewModelFactory().makeTimeLimitEmergencyExitViewModel(
                    *popup.timeLimit()),
                parent);
        default:
            // The error popups are the popup host's own; the other popups come with their screens.
            return nullptr;
        }
    };
}

// Returns an empty std::function, not one that returns null. A caller has to test it before use,
// as calling an empty one throws std::bad_function_call.
std::function<QWidget*(QWidget* parent)> onboarding(ContentViewModel& content)
{
    Q_UNUSED(content);
    // No onboarding screen yet: the window goes from the loading view to the working window.
    return {};
}

} // namespace tarnwick::AppViewProviders
