/*
 * Tests the rules and the state behind the article reader without any widget. The rules are plain
 * functions that decide on navigation, accept or refuse a measured height, recognise a load by its
 * mark and tell when a page must be loaded again. The reader model is then run against a fake
 * repository and a hand-driven network signal. A fetch fills in the body, a measured height and
 * the end of rendering reveal it, and a reconnection or a language change can start another fetch.
 */
#include "TarnwickApp/Articles/ArticleDetail.h"
#include "TarnwickApp/Articles/ArticleReaderViewModel.h"
#include "TarnwickApp/Articles/ArticleWebRules.h"
#include "TarnwickApp/Articles/ArticlesViewModel.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeExploreRepository.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/Settings.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using webview::NavigationKind;

TEST(ArticleWebRules, OnlyTheProgramsLoadNavigatesAndOnlyClickedWebLinksReachTheBrowser)
{
    // One navigation request and the answer expected for it; opened is the address handed to the
    // browser, empty when there is none.
    struct Case
    {
        const char* url;
        NavigationKind kind;
        bool mainFrame;
        bool allow;
        const char* opened;
    };
    const Case cases[] = {
        { "data:text/html,x", NavigationKind::typed, true, true, "" }, // the program's own load
        { "https://example.com/a", NavigationKind::linkClicked, true, false, "https://example.com/a" },
        { "http://example.com/a", NavigationKind::linkClicked, true, false, "http://example.com/a" },
        { "HTTPS://example.com/a", NavigationKind::linkClicked, true, false, "https://example.com/a" },
        { "mailto:someone@example.com", NavigationKind::linkClicked, true, false, "" },
        { "file:///etc/passwd", NavigationKind::linkClicked, true, false, "" },
        { "javascript:alert(1)", NavigationKind::linkClicked, true, false, "" },
        { "", NavigationKind::linkClicked, true, false, "" },
        // What the article's markup can start by itself: a refresh, a form, a frame.
        { "https://example.com/r", NavigationKind::redirect, true, false, "" },
        { "https://example.com/form", NavigationKind::formSubmitted, true, false, "" },
        { "https://example.com/", NavigationKind::other, true, false, "" },
        { "https://example.com/", NavigationKind::reload, true, false, "" },
        { "https://example.com/", NavigationKind::backForward, true, false, "" },
        { "https://example.com/frame", NavigationKind::other, false, false, "" },
        { "https://example.com/frame", NavigationKind::typed, false, false, "" },
        { "https://example.com/a", NavigationKind::linkClicked, false, false, "" },
    };
    for (const Case& c : cases) {
        const webview::NavigationDecision decision
            = ArticleWebRules::decideNavigation({ QUrl(QString::fromUtf8(c.url)), c.kind, c.mainFrame });
        EXPECT_EQ(decision.allow, c.allow) << c.url;
        EXPECT_EQ(decision.openInBrowser, QUrl(QString::fromUtf8(c.opened))) << c.url;
    }
}

TEST(ArticleWebRules, AHeightCountsOnlyWhenItIsANumberAboveZero)
{
    EXPECT_EQ(ArticleWebRules::measuredHeight(QVariant(812.0)), 812.0);
    EXPECT_EQ(ArticleWebRules::measuredHeight(QVariant(640)), 640.0);
    // NaN needs its own case because each ordered comparison with it is false, so a check for
    // "zero or less" alone would let it through. The text "900" is refused although QVariant could
    // convert it to a number.
    for (const QVariant& unusable : { QVariant(0.0), QVariant(-3), QVariant(),
             QVariant(QStringLiteral("900")), QVariant(std::numeric_limits<double>::quiet_NaN()) })
        EXPECT_EQ(ArticleWebRules::measuredHeight(unusable), std::nullopt)
            << unusable.toString().toStdString();
}

TEST(ArticleWebRules, APageIsReadyOnlyWhenItsOwnLoadsMarkAnswers)
{
    // The number identifies the load, and the mark made from it follows the page as an HTML
    // comment.
    const QString page = ArticleWebRules::markedPage(QStringLiteral("<html><body>x</body></html>"), 3);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html><body>x</body></html>")));
    // Everything after the first comment opening, less the three characters that close the
    // comment. This works because the page given above has no comment of its own.
    const QString mark = page.section(QStringLiteral("<!--"), 1).chopped(3);
    EXPECT_TRUE(ArticleWebRules::isReady(QVariant(mark), 3));
    EXPECT_FALSE(ArticleWebRules::isReady(QVariant(mark), 4)) << "the previous page's document";
    EXPECT_FALSE(ArticleWebRules::isReady(QVariant(QString()), 3)) << "still parsing";
    EXPECT_FALSE(ArticleWebRules::isReady(QVariant(), 3));
}

TEST(ArticleWebRules, APageLoadsOncePerBodyAndColourScheme)
{
    ArticleWebRules::LoadedPage loaded;
    EXPECT_TRUE(loaded.needsLoad(QStringLiteral("<p>a</p>"), false)) << "nothing loaded yet";
    // Stands for a finished load: the record holds the body and whether it was shown dark, and a
    // change in either one asks for a new load.
    loaded = { QStringLiteral("<p>a</p>"), false };
    EXPECT_FALSE(loaded.needsLoad(QStringLiteral("<p>a</p>"), false));
    EXPECT_TRUE(loaded.needsLoad(QStringLiteral("<p>a</p>"), true)) << "dark reloads the same body";
    EXPECT_TRUE(loaded.needsLoad(QStringLiteral("<p>b</p>"), false));
}

// Reports a connection throughout; announce only sends the signal, so a test can play a
// reconnection without isConnected ever having been false.
class ReaderModelNetwork final : public NetworkMonitor
{
public:
    bool isConnected() const override { return true; }
    void start() override { }
    void announce(bool connected) { Q_EMIT connectivityChanged(connected); }
};

WebArticleMetadata readerArticle()
{
    WebArticleMetadata a;
    // A version 5 UUID is computed from its name, so each call gives the article the same id.
    a.id = QUuid::createUuidV5(QUuid(), QStringLiteral("reader"));
    a.slug = QStringLiteral("deep-work");
    a.title = QStringLiteral("Deep work");
    // The key is the language code that also ends the Spanish page's key in the fixture, so title
    // and body change together.
    a.titleLocalizations.insert(QStringLiteral("es-419"), QStringLiteral("Trabajo profundo"));
    a.date = QDateTime(QDate(2026, 12, 3), QTime(9, 0), Qt::UTC);
    a.category = ArticleCategory::Kind::tips;
    a.readTimeMinutes = 5;
    return a;
}

class ArticleReaderModelTest : public test::TempDirTest
{
protected:
    ArticleReaderModelTest()
    {
        // Pages are keyed by slug and language code; the slug has to match the one in
        // readerArticle().
        repository.pages[QStringLiteral("deep-work/en")] = QStringLiteral("<p>Focus.</p>");
        repository.pages[QStringLiteral("deep-work/es-419")] = QStringLiteral("<p>Enfoque.</p>");
    }

    // Fetches and language changes take effect through the event loop, so the tests call this
    // before they look at the result.
    void settle() { test::processEvents(); }

    // The order matters: members are built from top to bottom and several take references to those
    // above them. The reader comes last, so it is also destroyed first, while everything it uses
    // still exists.
    ManualTimerFactory timers;
    ViewManager views { nullptr, timers };
    fakes::FakeExploreRepository repository;
    ReaderModelNetwork network;
    Settings settings { path(QStringLiteral("settings.ini")) };
    AppPreferences preferences { settings, AppLanguage::en };
    ArticlesViewModel articles { repository, network };
    ArticleReaderViewModel reader { readerArticle(), repository, preferences, articles, views };
};

} // namespace

TEST_F(ArticleReaderModelTest, GoesFromSpinnerThroughAnUnseenLayoutToTheMeasuredBody)
{
    using Body = ArticleReaderViewModel::State::Body;
    EXPECT_EQ(reader.state().body(), Body::loading);
    // The height before anything is measured, which gives the unseen page a size to be laid out
    // in.
    EXPECT_EQ(reader.state().contentHeight, 400);
    reader.loadHTML();
    settle();
    EXPECT_EQ(reader.state().html, QStringLiteral("<p>Focus.</p>"));
    EXPECT_EQ(reader.state().body(), Body::rendering) << "laid out under the spinner until measured";
    // The height is set before rendering ends, so the body never shows at the provisional 400.
    reader.setContentHeight(1234);
    reader.setRendering(false);
    EXPECT_EQ(reader.state().body(), Body::shown);
    EXPECT_EQ(reader.state().contentHeight, 1234);
}

TEST_F(ArticleReaderModelTest, AFailedFetchIsRetriedWhenTheNetworkReturnsButAShownBodyIsNot)
{
    // With no page for the slug the fake's fetch fails.
    repository.pages.clear();
    reader.loadHTML();
    settle();
    ASSERT_EQ(reader.state().body(), ArticleReaderViewModel::State::Body::error);
    EXPECT_FALSE(reader.state().loadError->isEmpty());
    EXPECT_EQ(repository.htmlCalls, 1);

    repository.pages[QStringLiteral("deep-work/en")] = QStringLiteral("<p>Focus.</p>");
    network.announce(true);
    settle();
    EXPECT_EQ(repository.htmlCalls, 2) << "the reconnection fetched again";
    EXPECT_EQ(reader.state().html, QStringLiteral("<p>Focus.</p>"));
    EXPECT_FALSE(reader.state().loadError);

    // The same signal as before, but now a body is there and no error, so the count stays at 2.
    network.announce(true);
    settle();
    EXPECT_EQ(repository.htmlCalls, 2) << "a body on screen is not fetched again";
}

TEST_F(ArticleReaderModelTest, ALanguageChangeRetitlesAtOnceAndKeepsTheOldBodyUntilTheNewOneArrives)
{
    reader.loadHTML();
    settle();
    // From here a fetch waits at the gate until opened is emitted, which leaves time to look at
    // the state in between.
    repository.holdHtml = true;
    preferences.setLanguage(AppLanguage::esLatin);
    settle();
    EXPECT_EQ(reader.state().title(), QStringLiteral("Trabajo profundo"));
    EXPECT_EQ(reader.state().html, QStringLiteral("<p>Focus.</p>")) << "the old body stays meanwhile";
    Q_EMIT repository.htmlGate.opened();
    settle();
    EXPECT_EQ(reader.state().html, QStringLiteral("<p>Enfoque.</p>"));
}

TEST_F(ArticleReaderModelTest, OnlyTheLatestFetchIsKept)
{
    repository.holdHtml = true;
    reader.loadHTML(); // English
    settle();
    preferences.setLanguage(AppLanguage::esLatin); // a second fetch while the first waits
    settle();
    // One signal releases both waiting fetches, so the test covers an older answer arriving when a
    // newer request already exists.
    Q_EMIT repository.htmlGate.opened(); // both resume; the English answer is stale
    settle();
    EXPECT_EQ(reader.state().html, QStringLiteral("<p>Enfoque.</p>"));
}

TEST_F(ArticleReaderModelTest, BackClosesTheArticle)
{
    // The open article is kept in the ViewManager, which the reader shares; back() has to clear it
    // there and not just in the reader.
    showArticle(views, nullptr, readerArticle());
    ASSERT_TRUE(currentArticle(views));
    reader.back();
    EXPECT_FALSE(currentArticle(views));
}

} // namespace tarnwick
