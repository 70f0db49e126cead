// The articles screens in the gallery, over articles held in memory (the covers show their placeholder:
// the gallery reaches no network).
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "Platform/testing/FakeUrlOpener.h"
#include "TarnwickApp/Articles/ArticleDetail.h"
#include "TarnwickApp/Articles/ArticlesViewModel.h"
#include "TarnwickApp/Screens/Articles/ArticlesPageView.h"
#include "TarnwickApp/Screens/Articles/ArticlesScreen.h"
#include "TarnwickApp/Screens/Articles/FeaturedArticlesView.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeExploreRepository.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "WebViewPlugin/WebSurface.h"

#include <QTemporaryDir>

namespace tarnwick {
namespace {

// Reports a connection at all times and watches nothing, so the pictures come out the same on a
// machine that is offline.
class GalleryNetwork final : public NetworkMonitor
{
public:
    using NetworkMonitor::NetworkMonitor;
    bool isConnected() const override { return true; }
    void start() override { }
};

// Derives the article's identity from one number. It is also the day in March 2027, so it must lie
// between 1 and 31 for the date to be valid, and a higher number means a later article.
WebArticleMetadata sampleArticle(int n, ArticleCategory category, const QString& title, qint64 minutes)
{
    WebArticleMetadata a;
    // Pads the number with zeros to the twelve digits of the last id group: 7 becomes
    // 000000000007. The same number therefore gives the same id on every run.
    a.id = QUuid(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0')));
    a.slug = QStringLiteral("sample-%1").arg(n);
    a.title = title;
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
    // Declared after the timers because members are built in that order and this one takes a
    // reference to them.
    ViewManager views { nullptr, timers };
};

enum class Sample
{
    list,
    secondCard,
    loading,
    failed,
    empty
};

// Builds the articles page in one state. The sample is turned into contents and flags on the
// repository first, and the model then loads from it as it would from any other.
QWidget* articlesPage(const GalleryContext& context, Sample sample)
{
    auto* holder = new QWidget;
    auto* world = new ArticlesWorld(holder);
    // Only these two samples have articles. For the empty one the repository simply stays bare,
    // with neither flag set, so the load succeeds and finds nothing.
    if (sample == Sample::list || sample == Sample::secondCard) {
        world->repository.featured = { sampleArticle(1, ArticleCategory::Kind::science,
                                           QStringLiteral("Why a short break brings the focus back"), 6),
            sampleArticle(2, ArticleCategory::Kind::tips,
                QStringLiteral("Three ways to start the day without the phone, and one way to end it that "
                               "helps you sleep"),
                3),
            sampleArticle(8, ArticleCategory::Kind::wellness, QStringLiteral("Walk first"), 4) };
        // The read times run from 0 to 12 minutes and the titles from two words to several lines,
        // so one picture shows both ends of each.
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
    // Both flags must be set before load() below, which is when the repository is asked for the
    // featured articles.
    world->repository.failFeatured = sample == Sample::failed;
    world->repository.holdFeatured = sample == Sample::loading;
    auto* model = new ArticlesViewModel(world->repository, world->network, holder);
    auto* page = new ArticlesPageView(*model, context.images, holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(page);
    // Starts once the page stands on the model. The result is kept in a variable because a
    // discarded one would be destroyed at the end of this statement.
    auto load = model->load(false);
    if (sample == Sample::secondCard) {
        // The second card chosen from its dot, which keeps the keyboard's focus.
        auto* carousel = page->findChild<FeaturedArticlesView*>();
        // Needs the articles from the load above. Index 1 is article 2, whose long title makes
        // this the fullest card.
        carousel->select(world->repository.featured[1].id);
        if (QAbstractButton* dot = carousel->dot(1))
            dot->setProperty("galleryFocus", true);
    }
    return holder;
}

// One featured card with the keyboard's focus, over its cover's stand-in.
QWidget* featuredCardFocused(const GalleryContext& context)
{
    auto* card
        = new FeaturedArticleCardView(sampleArticle(9, ArticleCategory::Kind::news,
                                          QStringLiteral("New: schedules that follow your calendar"), 2),
            context.images);
    // This only marks the card. A dynamic property doesn't move the focus by itself; it has to be
    // read by whatever draws the picture.
    card->setProperty("galleryFocus", true);
    return card;
}

// A still of an article's page: the gallery runs no web engine, so the body's paragraphs are drawn as
// plain labels at a fixed measured height.
class ArticleStill final : public QWidget, public webview::WebSurface
{
public:
    // Lays out the fixed paragraphs once, at construction. The stretch at the end takes up spare
    // height, so the labels stay together at the top.
    explicit ArticleStill(QWidget* parent)
        : QWidget(parent)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        const QString paragraphs[] = {
            QStringLiteral(
                "A short break is not lost time. After twenty minutes away from the screen, most people "
                "come back to a hard task faster than those who pushed on."),
            QStringLiteral("Start with one session a day and leave the phone in another room."),
        };
        for (const QString& text : paragraphs)
            column->addWidget(new ThemedLabel(text, FontStyleToken::bodyLongForm,
                TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, this));
        column->addStretch();
    }
    QWidget* widget() override { return this; }
    // Has to be called before loadHtml(), which uses the stored handlers straight away.
    void setHandlers(webview::SurfaceHandlers next) override { m_handlers = std::move(next); }
    // Ignores the page it is given and reports start and success within the call, so the reader
    // leaves its loading state without an event loop turn. The repository's text decides whether a
    // page is shown, not what it says.
    void loadHtml(const QString&, const QUrl&) override
    {
        m_handlers.loadStarted();
        m_handlers.loadFinished(true);
    }
    // Does nothing and calls no handler, so a caller that waits for this load to finish would wait
    // for ever.
    void loadUrl(const QUrl&, int) override { }
    bool isLoading() const override { return false; }
    void stop() override { }
    // Answers any script with 220 before returning. The reader gets its body height from this
    // number, so it must leave room for the paragraphs above.
    void evaluate(const QString&, std::function<void(const QVariant&)> done) override { done(QVariant(220)); }

private:
    webview::SurfaceHandlers m_handlers;
};

// Gives the reader still surfaces in place of web pages. Each new surface belongs to the parent
// passed in, and the options have no effect on it.
class StillEngine final : public webview::WebViewEngine
{
public:
    webview::WebSurface* makeSurface(QWidget* parent, const webview::SurfaceOptions&) override
    {
        return new ArticleStill(parent);
    }
    // There is no session to share, so the caller gets a null pointer whatever the cookie holds.
    std::shared_ptr<webview::WebSession> makeSession(const webview::WebCookie&) override { return nullptr; }
};

enum class ReaderSample
{
    shown,
    loading,
    failed,
    noWebView
};

// Adds what the reader needs to the articles world. The order of the members matters: the settings
// file lies in the folder, and the preferences read the settings. Destruction runs the other way,
// so the temporary folder is removed after the objects that use it. The base class is built first,
// which lets the articles model take its repository and network.
struct ReaderWorld : ArticlesWorld
{
    using ArticlesWorld::ArticlesWorld;
    QTemporaryDir folder;
    Settings settings { folder.filePath(QStringLiteral("settings.ini")) };
    AppPreferences preferences { settings, AppLanguage::en };
    ArticlesViewModel articles { repository, network };
    platform::testing::FakeUrlOpener opener;
    StillEngine engine;
};

// Builds the reader on one article and opens it through the view manager, the same object the
// screen is given, rather than by a call on the screen.
QWidget* articleReader(const GalleryContext& context, ReaderSample sample)
{
    auto* holder = new QWidget;
    auto* world = new ReaderWorld(holder);
    const WebArticleMetadata article = sampleArticle(7, ArticleCategory::Kind::science,
        QStringLiteral("Why a short break brings the focus back, and what the studies of the last ten years "
                       "say about the length of a good pause"),
        6);
    // The key is the slug and the language, here sample-7/en, and must agree with the English set
    // in the preferences. The failed sample leaves the page out, so the lookup finds nothing.
    if (sample != ReaderSample::failed)
        world->repository.pages[article.slug + QStringLiteral("/en")] = QStringLiteral("<p>Body</p>");
    world->repository.holdHtml = sample == ReaderSample::loading;
    // A null engine is how the screen learns that there is no web view. The lambda below copies
    // the pointer, and the engine itself lives in the world.
    webview::WebViewEngine* engine = sample == ReaderSample::noWebView ? nullptr : &world->engine;
    auto* screen
        = new ArticlesScreen({ world->articles, world->preferences, world->views, nullptr, world->opener,
                                 context.images, [engine] { return engine; }, world->timers },
            holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(screen);
    // Comes last, when the repository is filled and the screen is already attached to the view
    // manager.
    showArticle(world->views, nullptr, article);
    return holder;
}

} // namespace

// Registers each state under its own name and size. The list and second-card samples appear at
// more than one size, so a change to either alters several pictures.
void registerArticlesGallery(GalleryRegistry& registry)
{
    gallery::addWithSpanish(registry, QStringLiteral("article-reader"), { 760, 820 },
        [](const GalleryContext& context) { return articleReader(context, ReaderSample::shown); });
    registry.add({ QStringLiteral("article-reader-loading"), { 760, 620 },
        [](const GalleryContext& context) { return articleReader(context, ReaderSample::loading); },
        std::nullopt });
    gallery::addWithSpanish(registry, QStringLiteral("article-reader-error"), { 760, 680 },
        [](const GalleryContext& context) { return articleReader(context, ReaderSample::failed); });
    gallery::addWithSpanish(registry, QStringLiteral("article-reader-no-web-view"), { 760, 620 },
        [](const GalleryContext& context) { return articleReader(context, ReaderSample::noWebView); });
    gallery::addWithSpanish(registry, QStringLiteral("articles-page"), { 760, 1000 },
        [](const GalleryContext& context) { return articlesPage(context, Sample::list); });
    gallery::addWithSpanish(registry, QStringLiteral("articles-page-second-card"), { 760, 560 },
        [](const GalleryContext& context) { return articlesPage(context, Sample::secondCard); });
    // The same contents as articles-page in less than half the height, 480 against 1000, to show
    // what remains in view.
    gallery::addWithSpanish(registry, QStringLiteral("articles-page-smallest"), { 720, 480 },
        [](const GalleryContext& context) { return articlesPage(context, Sample::list); });
    // What the page gets of the smallest window, beside the sidebar and under the page's header.
    gallery::addWithSpanish(registry, QStringLiteral("articles-page-in-smallest-window"), { 490, 416 },
        [](const GalleryContext& context) { return articlesPage(context, Sample::secondCard); });
    registry.add({ QStringLiteral("articles-featured-card-focused"), { 560, 280 }, featuredCardFocused,
        std::nullopt });
    registry.add({ QStringLiteral("articles-page-loading"), { 760, 300 },
        [](const GalleryContext& context) { return articlesPage(context, Sample::loading); }, std::nullopt });
    gallery::addWithSpanish(registry, QStringLiteral("articles-page-error"), { 760, 320 },
        [](const GalleryContext& context) { return articlesPage(context, Sample::failed); });
    gallery::addWithSpanish(registry, QStringLiteral("articles-page-empty"), { 760, 320 },
        [](const GalleryContext& context) { return articlesPage(context, Sample::empty); });
}

} // namespace tarnwick
