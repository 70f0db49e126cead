#include "TarnwickApp/Screens/Home/HomeRoutes.h"

#include "TarnwickApp/Home/DesktopWatchNoticeViewModel.h"
#include "TarnwickApp/Home/HomeViewModel.h"
#include "TarnwickApp/Home/HomeViewModelFactory.h"
#include "TarnwickApp/Home/NotificationAuthViewModel.h"
#include "TarnwickApp/Screens/Home/DesktopWatchBanner.h"
#include "TarnwickApp/Screens/Home/HomePageView.h"
#include "TarnwickApp/Screens/Home/NotificationAuthView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/PopupHandle.h"
#include "TarnwickCore/Clock.h"

namespace tarnwick {

PageEntry homePageEntry()
{
    return { AppPage::home, { "Mac", "page.home.title", "Home" },
        { "Mac", "page.home.subtitle", "What's happening today" },
        { ShellImage::Source::designIcon, QStringLiteral("home") }, QStringLiteral("home"),
        SidebarPlace { SidebarGroup::main, 10 } };
}

void registerHomeRoutes(ScreenRoutes& routes, std::shared_ptr<const HomeViewModelFactory> models,
    RemoteImageLoader& images, TickSource& ticks, const Clock& clock, ViewManager& viewManager)
{
    // The page's model lives on while the user switches pages; it is made the first time it shows.
    auto page = std::make_shared<std::unique_ptr<HomeViewModel>>();
    // Made now, so a consent given in an earlier run turns the desktop's extension on at start.
    std::shared_ptr<DesktopWatchNoticeViewModel> desktopWatch = models->makeDesktopWatchNoticeViewModel();
    routes.addPage(homePageEntry(), [models, page, desktopWatch, &images, &ticks, &clock](QWidget* parent) {
        if (!*page)
            *page = models->makeHomeViewModel(ticks);
        auto* view = new HomePageView(**page, images, ticks, clock, parent);
        view->addNotice(new DesktopWatchBanner(*desktopWatch, view));
        return view;
    });
    // Asked for by the start-session flow once a session runs, and by the settings' notifications row.
    routes.addPopup(SessionsPopups::Id::notificationAuth,
        [models, &viewManager](const AppPopup&, QWidget* parent) -> QWidget* {
            const PopupHandle handle(viewManager);
            return ScreenRoutes::owning<NotificationAuthView>(
                models->makeNotificationAuthViewModel([handle] { handle.close(); }), parent);
        });
}

} // namespace tarnwick
