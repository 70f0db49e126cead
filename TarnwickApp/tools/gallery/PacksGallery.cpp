// The packs page in the gallery: the sign-in card, the spinner and the error (the site itself needs the
// web engine and the network, which the gallery has neither of).
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "Platform/testing/FakeUrlOpener.h"
#include "TarnwickApp/Packs/PacksPageViewModel.h"
#include "TarnwickApp/Screens/Packs/PacksPageView.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeAccountScreens.h"
#include "TarnwickApp/testing/FakeExploreRepository.h"
#include "TarnwickCore/Clock.h"

#include <QVBoxLayout>

namespace tarnwick {
namespace {

enum class PacksSample
{
    signedOut,
    loading,
    failed
};

struct PacksWorld : QObject
{
    explicit PacksWorld(PacksSample sample, const ManualClock& clock, QObject* parent)
        : QObject(parent)
        , sample(sample)
        , session(
              [this] { return mint(); }, [](const webview::WebCookie&) { return nullptr; }, analytics, clock)
    { }

    QCoro::Task<PobbiSessionCookie> mint()
    {
        // Nothing here opens the gate, so the loading sample stays suspended and the spinner
        // remains. The other samples go straight to the throw; as mint is a coroutine, the error
        // reaches the session through the task. No sample gets a cookie.
        if (sample == PacksSample::loading)
            co_await qCoro(&gate, &fakes::ExploreGate::opened);
        throw PobbiSessionError::notAuthenticated();
    }

    PacksSample sample;
    fakes::ExploreGate gate;
    fakes::RecordingTracker analytics;
    // Declared after analytics, which its constructor takes, just as views comes after timers:
    // members are initialised in the order of their declaration.
    PacksSessionViewModel session;
    ManualTimerFactory timers;
    ViewManager views { nullptr, timers };
    platform::testing::FakeUrlOpener opener;
};

QWidget* packsPage(const GalleryContext& context, PacksSample sample)
{
    auto* holder = new QWidget;
    auto* world = new PacksWorld(sample, context.clock, holder);
    // Only signedOut passes false here. That is what parts it from failed, as mint throws the same
    // error for both.
    auto* model
        = new PacksPageViewModel(world->session, sample != PacksSample::signedOut, world->views, holder);
    auto* page = new PacksPageView(
        *model, [] { return nullptr; }, world->opener, holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(page);
    // Not waited for: in the loading sample it would never finish. Dropping the task at the end of
    // the function does not cancel a QCoro coroutine, so it stays suspended behind the picture.
    auto load = world->session.load();
    return holder;
}

} // namespace

void registerPacksGallery(GalleryRegistry& registry)
{
    gallery::addWithSpanish(registry, QStringLiteral("packs-page-signed-out"), { 760, 260 },
        [](const GalleryContext& context) { return packsPage(context, PacksSample::signedOut); });
    // Added directly, so this picture has no Spanish twin.
    registry.add({ QStringLiteral("packs-page-loading"), { 760, 200 },
        [](const GalleryContext& context) { return packsPage(context, PacksSample::loading); },
        std::nullopt });
    gallery::addWithSpanish(registry, QStringLiteral("packs-page-error"), { 760, 300 },
        [](const GalleryContext& context) { return packsPage(context, PacksSample::failed); });
}

} // namespace tarnwick
