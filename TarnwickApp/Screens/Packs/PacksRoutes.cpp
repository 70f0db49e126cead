#include "TarnwickApp/Screens/Packs/PacksRoutes.h"

#include "Platform/UrlOpener/UrlOpener.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Packs/PacksPageViewModel.h"
#include "TarnwickApp/Screens/Packs/PacksPageView.h"
#include "TarnwickApp/Screens/Shell/ScreenContext.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/PobbiRepository.h"
#include "WebViewPlugin/Client/RemoteWebEngine.h"

namespace tarnwick {

PageEntry packsPageEntry()
{
    PageEntry entry { AppPage(QStringLiteral("packs")), { "Mac", "page.packs.title", "Packs" },
        { "Mac", "page.packs.subtitle", "Open your Pobbi packs" },
        { ShellImage::Source::designIcon, QStringLiteral("keyCardsStack") }, QStringLiteral("pobbi_packs"),
        SidebarPlace { SidebarGroup::main, 50 } };
    entry.needsAccountService = true;
    return entry;
}

void registerPacksRoutes(ScreenRoutes& routes, const ScreenContext& context)
{
    DependencyContainer& services = context.services;
    PobbiRepository& repository = services.resolve<PobbiRepository>();
    // Kept alive by the route below: the session outlives the page's widgets.
    auto session = std::make_shared<PacksSessionViewModel>([&repository] { return repository.mintSession(); },
        [](const webview::WebCookie& cookie) -> std::shared_ptr<webview::WebSession> {
            webview::WebViewEngine* engine = webview::RemoteWebEngine::shared();
            return engine ? engine->makeSession(cookie) : nullptr;
        },
        services.resolve<AnalyticsHub>(), services.resolve<Clock>());
    AuthService& auth = services.resolve<AuthService>();
    platform::UrlOpener& urlOpener = services.resolve<platform::UrlOpener>();
    ViewManager& viewManager = context.viewManager;
    routes.addPage(packsPageEntry(), [session, &auth, &urlOpener, &viewManager](QWidget* parent) -> QWidget* {
        auto* model = new PacksPageViewModel(*session, auth.isSignedIn(), viewManager);
        QObject::connect(&auth, &AuthService::accountChanged, model,
            [model, &auth] { model->setSignedIn(auth.isSignedIn()); });
        auto* view = new PacksPageView(
            *model, [] { return webview::RemoteWebEngine::shared(); }, urlOpener, parent);
        model->setParent(view);
        const auto cover = [view, &viewManager] { view->setCovered(viewManager.currentPopup().has_value()); };
        QObject::connect(&viewManager, &ViewManager::currentPopupChanged, view, cover);
        cover();
        return view;
    });
}

} // namespace tarnwick
