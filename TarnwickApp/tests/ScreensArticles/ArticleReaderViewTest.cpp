/*
 * Drives the whole articles screen with a fake web engine and hand-fired timers, so loads, polls
 * and deadlines happen exactly when a test says so. Opening an article makes the reader fetch its
 * body and hand it to a web surface, which stays under the spinner until the page is ready and
 * measured. The tests then follow the ways out of that wait: a finished load, an answered ready
 * poll, a passed deadline or a failed fetch. The rest covers links, leaving the reader,
 * transitions and a missing web engine.
 */
#include "TarnwickApp/Screens/Articles/ArticleReaderView.h"

#include "BackendClient/NetworkHttpTransport.h"
#include "BackendClient/RemoteImageLoader.h"
#include "Platform/testing/FakeUrlOpener.h"
#include "TarnwickApp/Articles/ArticleDetail.h"
#include "TarnwickApp/Articles/ArticlesViewModel.h"
#include "TarnwickApp/Screens/Articles/ArticlesIds.h"
#include "TarnwickApp/Screens/Articles/ArticlesScreen.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeExploreRepository.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TestSupport/TestSupport.h"
#include "WebViewPlugin/testing/FakeWebEngine.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Never sends connectivityChanged, so a second fetch in these tests cannot come from a
// reconnection.
class StillNetwork final : public NetworkMonitor
{
public:
    bool isConnected() const override { return true; }
    void start() override { }
};

WebArticleMetadata screenArticle()
{
    WebArticleMetadata a;
    a.id = QUuid::createUuidV5(QUuid(), QStringLiteral("screen"));
    a.slug = QStringLiteral("habits");
    a.title = QStringLiteral("Small habits, long focus");
    a.date = QDateTime(QDate(2026, 11, 20), QTime(9, 0), Qt::UTC);
    a.category = ArticleCategory::Kind::science;
    a.readTimeMinutes = 6;
    // Names no server, so the picture gives these tests nothing to download; its area is still
    // expected at full height.
    a.imgUrl = QStringLiteral("not a web address");
    return a;
}

class ArticleReaderViewTest : public test::TempDirTest
{
protected:
    ArticleReaderViewTest()
    {
        // The key joins the slug from screenArticle() with the code of the language set in
        // preferences.
        repository.pages[QStringLiteral("habits/en")] = QStringLiteral("<p>Read me.</p>");
    }

    // The screen is shown first and the article second, so the reader appears as a change on a
    // visible screen, which the transition test needs. A null engine stands for a program without
    // the web view plugin.
    void open(webview::WebViewEngine* engine)
    {
        screen = std::make_unique<ArticlesScreen>(ArticlesScreen::Services {
            articles, preferences, views, nullptr, opener, images, [engine] { return engine; }, timers });
        screen->resize(760, 900);
        screen->show();
        showArticle(views, nullptr, screenArticle());
        test::processEvents();
    }

    // Visibility is asked relative to the screen, so a hidden parent in between counts too. A
    // widget that does not exist also gives false, so a false answer does not prove that it was
    // created.
    bool visible(const QString& name) const
    {
        auto* widget = screen->findChild<QWidget*>(name);
        return widget && widget->isVisibleTo(screen.get());
    }

    ManualTimerFactory timers;
    ViewManager views { nullptr, timers };
    fakes::FakeExploreRepository repository;
    StillNetwork network;
    Settings settings { path(QStringLiteral("settings.ini")) };
    AppPreferences preferences { settings, AppLanguage::en };
    ArticlesViewModel articles { repository, network };
    platform::testing::FakeUrlOpener opener;
    backend::NetworkHttpTransport manager;
    RemoteImageLoader images { manager, RemoteImageLoader::Options {} };
    webview::fakes::FakeWebEngine engine;
    // Declared last so that it is destroyed first: the screen is handed the members above and must
    // not outlive them.
    std::unique_ptr<ArticlesScreen> screen;
};

} // namespace

TEST_F(ArticleReaderViewTest, ShowsTheBodyAtItsMeasuredHeightOnlyOnceThePageIsMeasured)
{
    open(&engine);
    ArticleReaderView* reader = screen->reader();
    ASSERT_TRUE(reader);
    EXPECT_EQ(screen->findChild<ThemedLabel*>(ArticlesIds::readerTitle)->fullText(),
        QStringLiteral("Small habits, long focus"));
    EXPECT_EQ(
        screen->findChild<QWidget*>(ArticlesIds::readerPicture)->height(), ArticleReaderView::pictureHeight);
    webview::fakes::FakeWebSurface* page = engine.last();
    ASSERT_TRUE(page);
    // ASSERT and not EXPECT, since the next line reads the first element.
    ASSERT_EQ(page->loadedHtml.size(), 1u);
    EXPECT_TRUE(page->loadedHtml[0].contains(QStringLiteral("<p>Read me.</p>")));
    EXPECT_FALSE(page->options.pageScripts) << "the article page runs none of its own scripts";
    EXPECT_TRUE(visible(ArticlesIds::readerSpinner)) << "laid out unseen until measured";
    EXPECT_EQ(page->height(), 400);

    // The fake surface's answer to the measuring script, in place of a real layout.
    page->scriptResult = 1530;
    page->finishLoad();
    test::processEvents();
    EXPECT_FALSE(visible(ArticlesIds::readerSpinner));
    // The spinner fades out as the body comes, over 0.3 s, under reduced motion too.
    QWidget* body = screen->findChild<QWidget*>(ArticlesIds::readerSpinner)->parentWidget()->parentWidget();
    // The transition runs on the widget two levels above the spinner, not on the spinner itself.
    SnapshotTransition* fade = SnapshotTransition::runningOn(body);
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->animation()->duration(), 300);
    // No offset means a pure fade, unlike the reader's entrance, which also moves.
    EXPECT_DOUBLE_EQ(fade->pictureOffset(), 0.0);
    // Jumping to the full duration ends the animation without waiting for it.
    fade->animation()->setCurrentTime(300);
    EXPECT_FALSE(SnapshotTransition::runningOn(body));
    EXPECT_EQ(page->height(), 1530);
    EXPECT_EQ(page->loadedHtml.size(), 1u) << "a new height never reloads the page";

    // A page that measures nothing keeps its height but still ends rendering.
    page->scriptResult = 0;
    // Zero is not a usable height, so the 1530 from the first measurement must stay.
    page->finishLoad();
    test::processEvents();
    EXPECT_EQ(page->height(), 1530);
    EXPECT_FALSE(visible(ArticlesIds::readerSpinner));
}

TEST_F(ArticleReaderViewTest, TheTextShowsOnceItsDocumentIsParsedAndALoadPastItsDeadlineIsStopped)
{
    open(&engine);
    webview::fakes::FakeWebSurface* page = engine.last();
    ASSERT_TRUE(page);
    // Finds a running timer by its interval, or null if there is none. Stopped timers are passed
    // over, and the lookup relies on the poll and the deadline having different intervals.
    auto timerOf = [this](int interval) -> ManualRepeatingTimer* {
        for (ManualRepeatingTimer* timer : timers.timers())
            if (timer->isActive() && timer->interval() == interval)
                return timer;
        return nullptr;
    };
    ManualRepeatingTimer* poll = timerOf(ArticleWebView::readyPollMs);
    ManualRepeatingTimer* deadline = timerOf(ArticleWebView::loadDeadlineMs);
    ASSERT_TRUE(poll && deadline);
    // An image of the article never answers: the engine starts the load and never finishes it.
    page->handlers.loadStarted();
    test::processEvents();
    // The fake answers by script text: this key sets the reply to the ready check, apart from the
    // height in scriptResult.
    const QString ready = QString::fromLatin1(ArticleWebRules::readyScript);
    // Taken from the last comment in the page, because the mark is appended at the end and the
    // template may hold comments of its own.
    const QString mark = page->loadedHtml.back().section(QStringLiteral("<!--"), -1).chopped(3);
    page->scriptResult = 1200;

    for (const QVariant& notYet : { QVariant(QString()), QVariant(QStringLiteral("tarnwick-load-0")) }) {
        page->answers[ready] = notYet;
        // The poll has to go on after each of these answers; if it stopped, the real mark set
        // below would never be seen.
        poll->fire();
        test::processEvents();
        EXPECT_TRUE(visible(ArticlesIds::readerSpinner)) << "still parsing, or the previous page";
    }
    page->answers[ready] = mark;
    poll->fire();
    test::processEvents();
    EXPECT_FALSE(visible(ArticlesIds::readerSpinner)) << "the text shows before the image answers";
    EXPECT_EQ(page->height(), 1200);
    // Being ready ends the poll but not the load: nothing has been stopped yet, and the deadline
    // goes on running for the image.
    EXPECT_FALSE(poll->isActive());
    EXPECT_EQ(page->stops, 0);

    deadline->fire();
    EXPECT_EQ(page->stops, 1) << "the image's request ends with the deadline";
    EXPECT_FALSE(deadline->isActive());
    // The engine reports the stopped load; the page is measured again with whatever did arrive.
    page->scriptResult = 1250;
    // false reports a load that did not succeed. The page is measured all the same, which takes
    // the height from 1200 to 1250.
    page->handlers.loadFinished(false);
    test::processEvents();
    EXPECT_FALSE(visible(ArticlesIds::readerSpinner));
    EXPECT_EQ(page->height(), 1250);

    // A click on a link: the engine starts a navigation and the reader refuses it.
    page->handlers.loadStarted();
    test::processEvents();
    EXPECT_FALSE(visible(ArticlesIds::readerSpinner)) << "the text stays uncovered";
    page->handlers.loadFinished(false);
}

TEST_F(ArticleReaderViewTest, APageThatNeverGetsReadyShowsAtItsDeadline)
{
    open(&engine);
    webview::fakes::FakeWebSurface* page = engine.last();
    ASSERT_TRUE(page);
    page->handlers.loadStarted();
    // The ready script gets no mark in this test and the poll is never fired, so only the deadline
    // can reveal the page.
    page->scriptResult = 700;
    test::processEvents();
    // Just the deadline is fired; other running timers are left alone.
    for (ManualRepeatingTimer* timer : timers.timers())
        if (timer->isActive() && timer->interval() == ArticleWebView::loadDeadlineMs)
            timer->fire();
    test::processEvents();
    EXPECT_EQ(page->stops, 1);
    EXPECT_FALSE(visible(ArticlesIds::readerSpinner));
    EXPECT_EQ(page->height(), 700);
}

TEST_F(ArticleReaderViewTest, LinksGoToTheBrowserAndNeverIntoTheView)
{
    open(&engine);
    webview::fakes::FakeWebSurface* page = engine.last();
    ASSERT_TRUE(page);
    const QUrl web(QStringLiteral("https://example.com/more"));
    // Called directly, as the engine would before it follows a link. The return value only says
    // whether the view may navigate; opening the browser is a separate effect, checked below.
    EXPECT_FALSE(page->handlers.decideNavigation({ web, webview::NavigationKind::linkClicked, true }).allow);
    EXPECT_FALSE(page->handlers
                     .decideNavigation({ QUrl(QStringLiteral("mailto:a@example.com")),
                         webview::NavigationKind::linkClicked, true })
                     .allow);
    // Exactly one address: the web link was passed on once and the mail link not at all.
    EXPECT_EQ(opener.opened, QList<QUrl> { web });
    EXPECT_TRUE(screen->reader()) << "the article stays on screen";
}

TEST_F(ArticleReaderViewTest, EscapeAndBackLeaveTheReader)
{
    open(&engine);
    ASSERT_TRUE(screen->reader());
    QTest::keyClick(screen->reader(), Qt::Key_Escape);
    test::processEvents();
    // Both sides are checked: the article is gone from the ViewManager and the reader widget from
    // the screen.
    EXPECT_FALSE(currentArticle(views));
    EXPECT_FALSE(screen->reader());

    showArticle(views, nullptr, screenArticle());
    test::processEvents();
    auto* back = screen->findChild<QAbstractButton*>(ArticlesIds::readerBack);
    ASSERT_TRUE(back);
    back->click();
    test::processEvents();
    EXPECT_FALSE(screen->reader());

    // From the keyboard: Tab reaches the link, Space follows it.
    showArticle(views, nullptr, screenArticle());
    test::processEvents();
    // Looked up again because the earlier button went away with the reader it belonged to.
    back = screen->findChild<QAbstractButton*>(ArticlesIds::readerBack);
    ASSERT_TRUE(back);
    // focusPolicy is a set of bits, so the test asks for the Tab bit and also accepts policies
    // that add click or wheel focus.
    EXPECT_TRUE(back->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(back->accessibleName(), QStringLiteral("Articles"));
    QTest::keyClick(back, Qt::Key_Space);
    test::processEvents();
    EXPECT_FALSE(screen->reader());
}

TEST_F(ArticleReaderViewTest, TheReaderAndTheListEachComeInRisingAndReducedMotionShowsThemAtOnce)
{
    open(&engine);
    // The entrance runs on the scroll area around the reader, so the test climbs the parents until
    // it meets one. Without one the loop ends at null and the ASSERT stops the test.
    QWidget* readerLayer = screen->reader()->parentWidget();
    while (readerLayer && !qobject_cast<QScrollArea*>(readerLayer))
        readerLayer = readerLayer->parentWidget();
    ASSERT_TRUE(readerLayer);
    SnapshotTransition* rise = SnapshotTransition::runningOn(readerLayer);
    ASSERT_TRUE(rise);
    EXPECT_GT(rise->pictureOffset(), 0.0); // still rising: the screen just showed it
    // Finishes the rise by hand, so that the later checks do not meet a transition left over from
    // this one.
    rise->animation()->setCurrentTime(rise->animation()->duration());
    EXPECT_FALSE(SnapshotTransition::runningOn(readerLayer));

    QTest::keyClick(screen->reader(), Qt::Key_Escape);
    test::processEvents();
    QWidget* list = screen->findChild<QWidget*>(ArticlesIds::page);
    ASSERT_TRUE(list);
    EXPECT_TRUE(SnapshotTransition::runningOn(list));

    // The preference is one object for the whole process, so it is set back at the end. The check
    // in between is an EXPECT, which lets the test run on to that line even when it fails.
    MotionPreference::instance().setReducedMotion(true);
    showArticle(views, nullptr, screenArticle());
    test::processEvents();
    // The scroll area found at the first opening is used again, so it has to survive the closing
    // of the reader.
    EXPECT_FALSE(SnapshotTransition::runningOn(readerLayer));
    MotionPreference::instance().setReducedMotion(false);
}

TEST_F(ArticleReaderViewTest, AFailedFetchShowsTheErrorAndTryAgainFetchesAgain)
{
    // Emptied before opening, so that the very first fetch fails.
    repository.pages.clear();
    open(&engine);
    EXPECT_TRUE(visible(ArticlesIds::readerError));
    EXPECT_FALSE(visible(ArticlesIds::readerSpinner));
    repository.pages[QStringLiteral("habits/en")] = QStringLiteral("<p>Back.</p>");
    screen->findChild<QAbstractButton*>(ArticlesIds::readerRetry)->click();
    test::processEvents();
    EXPECT_FALSE(visible(ArticlesIds::readerError));
    // Checked first because the next line goes through the pointer; the retried body must also
    // have reached a web surface, not just cleared the error.
    ASSERT_TRUE(engine.last());
    EXPECT_TRUE(engine.last()->loadedHtml.back().contains(QStringLiteral("<p>Back.</p>")));
}

TEST_F(ArticleReaderViewTest, WithoutTheWebViewPluginALineSaysSo)
{
    open(nullptr);
    EXPECT_TRUE(visible(ArticlesIds::readerNoWebView));
    EXPECT_FALSE(visible(ArticlesIds::readerSpinner)) << "nothing is left waiting for a page";
}

} // namespace tarnwick
