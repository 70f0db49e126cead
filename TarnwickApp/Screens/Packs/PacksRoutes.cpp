/*
 * Adds the packs page to the window's routes and ties together the objects behind it. One session
 * model is made at registration and captured by the page's builder, so each page built works over
 * the same session but gets a page model of its own. The URL opener and the view manager are held
 * by reference and must outlive the routes.
 */
#include "TarnwickApp/Screens/Packs/PacksRoutes.h"

#include "TarnwickApp/Packs/PacksPageViewModel.h"
#include "TarnwickApp/Packs/PacksViewModelFactory.h"
#include "TarnwickApp/Screens/Packs/PacksPageView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Shell/ViewManager.h"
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

void registerPacksRoutes(ScreenRoutes& routes, std::shared_ptr<const PacksViewModelFactory> models,
    platform::UrlOpener& urlOpener, ViewManager& viewManager)
{
    // Kept alive by the route below: the session outlives the page's widgets.
    std::shared_ptr<PacksSessionViewModel> session = models->makePacksSessionViewModel(
        [](const webview::WebCookie& cookie) -> std::shared_ptr<webview::WebSession> {
            // The engine is looked up on each call; without one the session is null.
            webview::WebViewEngine* engine = webview::RemoteWebEngine::shared();
            return engine ? engine->makeSession(cookie) : nullptr;
        });
    routes.addPage(
        packsPageEntry(), [models, session, &urlOpener, &viewManager](QWidget* parent) -> QWidget* {
            // Released because the view needs the model before it can become its parent; as a
            // child, the model is then deleted with the view.
            PacksPageViewModel* model = models->makePacksPageViewModel(*session).release();
            auto* view = new PacksPageView(
                *model, [] { return webview::RemoteWebEngine::shared(); }, urlOpener, parent);
            model->setParent(view);
            const auto cover
                = [view, &viewManager] { view->setCovered(viewManager.currentPopup().has_value()); };
            QObject::connect(&viewManager, &ViewManager::currentPopupChanged, view, cover);
            // A popup may already be open when the page is built, and no change signal would tell
            // of it.
            cover();
            return view;
        });
}

} // namespace tarnwick
