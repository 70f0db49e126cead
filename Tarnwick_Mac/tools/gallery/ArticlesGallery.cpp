// The articles screens in the gallery, over articles held in memory (the covers show their placeholder:
// the gallery reaches no network).
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickDesign/Components/StackView.h"
#include "Tarnwick_Mac/Articles/ArticlesViewModel.h"
#include "Tarnwick_Mac/Screens/Articles/ArticlesPageView.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/testing/FakeExploreRepository.h"

namespace tarnwick {
namespace {

// Reports a connection at all times and starts no monitoring, so the pictures don't depend on the
// state of the machine that draws them.
class GalleryNetwork final : public NetworkMonitor
{
public:
    using NetworkMonitor::NetworkMonitor;
    bool isConnected() const override { return true; }
    void start() override { }
};

// Derives id, slug, date and cover from n, so different numbers give articles that differ in all
// four. For n = 3 the slug is "sample-3" and the cover "gallery:cover-3".
WebArticleMetadata sampleArticle(int n, ArticleCategory category, const QString& title, qint64 minutes)
{
    WebArticleMetadata a;
    a.id = QUuid(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0')));
    a.slug = QStringLiteral("sample-%1").arg(n);
    a.title = title;
    // n is also the day of the month, so it must lie between 1 and 31 or the date is invalid; 3
    // gives 3 March 2027 at 09:00 UTC.
    a.date = QDateTime(QDate(2027, 3, n), QTime(9, 0), Qt::UTC);
    a.category = category;
    a.readTimeMinutes = minutes;
    a.imgUrl = QStringLiteral("gallery:cover-%1").arg(n);
    return a;
}

// The page's parts keep their repository and network for as long as the picture lives.
struct ArticlesWorld : QObject
{
    using QObject::QObject;
    fakes::FakeExploreRepository repository;
    GalleryNetwork network;
    ManualTimerFactory timers;
    // Takes a null hub, so the gallery reports no analytics. It is declared after timers because
    // it is constructed with them.
    ViewManager views { nullptr, timers };
};

// Selects how articlesPage prepares the repository. The empty sample has no branch of its own:
// both lists stay unfilled and both flags false.
enum class Sample
{
    list,
    loading,
    failed,
    empty
};

// Builds the page on a holder widget that has no parent, so ownership passes to the caller. World,
// model and page are created with the holder as their parent and go away with it.
QWidget* articlesPage(const GalleryContext& context, Sample sample)
{
    auto* holder = new QWidget;
    auto* world = new ArticlesWorld(holder);
    if (sample == Sample::list) {
        world->repository.featured = { sampleArticle(1, ArticleCategory::Kind::science,
                                           QStringLiteral("Why a short break brings the focus back"), 6),
            sampleArticle(2, ArticleCategory::Kind::tips, QStringLiteral("Three ways to start the day"), 3) };
        // Chosen to stretch the layout: one title is long enough to need wrapping, and the read
        // times include 12, 1 and 0 minutes.
        world->repository.latest = { sampleArticle(3, ArticleCategory::Kind::news,
                                         QStringLiteral("New: schedules that follow your calendar"), 2),
            sampleArticle(4, ArticleCategory::Kind::wellness,
                QStringLiteral(
                    "Sleep, screens and the evening: what the studies say about the hour before bed "
                    "and how to keep it quiet"),
                12),
            sampleArticle(
                5, ArticleCategory::Kind::tips, QStringLiteral("Make a group for your work apps"), 1),
            sampleArticle(6, ArticleCategory::Kind::misc, QStringLiteral("Berry season"), 0) };
    }
    // Both flags must be set before load() is called below, since they decide how the repository
    // answers it.
    world->repository.failFeatured = sample == Sample::failed;
    world->repository.holdFeatured = sample == Sample::loading;
    auto* model = new ArticlesViewModel(world->repository, world->network, world->views, holder);
    auto* page = new ArticlesPageView(*model, context.images, holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(page);
    // Started last, when the repository is prepared and the page already sits on the model. The
    // result is not read here.
    auto load = model->load(false);
    return holder;
}

} // namespace

void registerArticlesGallery(GalleryRegistry& registry)
{
    // The lambdas capture nothing and build a new page on each call, so entries share no state.
    gallery::addWithSpanish(registry, QStringLiteral("articles-page"), { 760, 1000 },
        [](const GalleryContext& context) { return articlesPage(context, Sample::list); });
    // Goes straight to the registry, unlike the other three samples, which are added through
    // addWithSpanish.
    registry.add({ QStringLiteral("articles-page-loading"), { 760, 300 },
        [](const GalleryContext& context) { return articlesPage(context, Sample::loading); }, std::nullopt });
    gallery::addWithSpanish(registry, QStringLiteral("articles-page-error"), { 760, 320 },
        [](const GalleryContext& context) { return articlesPage(context, Sample::failed); });
    gallery::addWithSpanish(registry, QStringLiteral("articles-page-empty"), { 760, 320 },
        [](const GalleryContext& context) { return articlesPage(context, Sample::empty); });
}

} // namespace tarnwick
