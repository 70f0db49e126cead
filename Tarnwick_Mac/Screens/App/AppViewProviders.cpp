#include "Tarnwick_Mac/Screens/App/AppViewProviders.h"

#include "Tarnwick_Mac/Composition/ContentViewModel.h"
#include "Tarnwick_Mac/Shell/AppPage.h"
#include "Tarnwick_Mac/Shell/AppPopup.h"

namespace tarnwick::AppViewProviders {

PageViewProvider pages(ContentViewModel& content)
{
    return [&content](AppPage page, QWidget* parent) -> QWidget* {
        Q_UNUSED(content);
        Q_UNUSED(parent);
        switch (page) {
        // One case per page whose screens exist, e.g.:
        //     case AppPage::sessions: return new SessionsPageView(content.sessionsViewModel(), parent);
        default:
            return nullptr;
        }
    };
}

PagePredicate isPageBuilt()
{
    return [](AppPage page) {
        switch (page) {
        // One case per page whose screens exist, returning true.
        default:
            return false;
        }
    };
}

PopupViewProvider popups(ContentViewModel& content)
{
    return [&content](const AppPopup& popup, QWidget* parent) -> QWidget* {
        Q_UNUSED(content);
        Q_UNUSED(popup);
        Q_UNUSED(parent);
        // One case per popup whose screens exist; its view model comes from the factories that
        // content.appPopupViewModel() holds. The error popups are the popup host's own.
        return nullptr;
    };
}

std::function<QWidget*(QWidget* parent)> onboarding(ContentViewModel& content)
{
    Q_UNUSED(content);
    // No onboarding screen yet: the window goes from the loading view to the working window.
    return {};
}

} // namespace tarnwick::AppViewProviders
