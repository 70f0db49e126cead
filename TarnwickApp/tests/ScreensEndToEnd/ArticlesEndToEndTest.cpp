// The articles page and its reader through the real program, with the backend stand-in serving two
// articles and the page shown by the web helper program, as the program shows it.
#include "BackendClient/testing/BackendStandIn.h"
#include "Platform/testing/FakeUrlOpener.h"
#include "Platform/testing/XvfbDesktop.h"
#include "TarnwickApp/Composition/AppLaunch.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Screens/App/TarnwickApp.h"
#include "TarnwickApp/Screens/Articles/ArticleReaderView.h"
#include "TarnwickApp/Screens/Articles/ArticlesIds.h"
#include "TarnwickApp/Screens/Articles/FeaturedArticlesView.h"
#include "TarnwickApp/Screens/Shell/MainWindow.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickApp/tests/ScreensEndToEnd/RealPointer.h"
#include "TarnwickDesign/Components/PagerView.h"
#include "WebViewPlugin/Client/RemoteSurface.h"
#include "WebViewPlugin/Client/RemoteWebEngine.h"
#include "WebViewPlugin/WebSurface.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using backend::testing::BackendStandIn;

QJsonObject articleRow(const char* id, const char* slug, const char* title, const char* date)
{
    return { { QStringLiteral("id"), QString::fromLatin1(id) },
        { QStringLiteral("title"), QString::fromLatin1(title) },
        { QStringLiteral("slug"), QString::fromLatin1(slug) },
        { QStringLiteral("date"), QString::fromLatin1(date) },
        { QStringLiteral("category"), QStringLiteral("tips") }, { QStringLiteral("read_time_minutes"), 3 },
        { QStringLiteral("img_url"), QStringLiteral("not a web address") },
        { QStringLiteral("title_localizations"), QJsonObject {} } };
}

// A long article: its page is taller than the window, so the reader scrolls.
QByteArray articleBody()
{
    QByteArray body = "<h1>Breathe</h1><p>Breathe in slowly, then start the session.</p>"
                      "<p><a id=\"more\" href=\"https://example.com/more\">Read more</a></p>";
    for (int i = 0; i < 40; ++i)
        body += "<p>One more quiet paragraph about keeping the phone in another room.</p>";
    return body;
}

// What a process owns, in kilobytes, from /proc/PID/smaps_rollup: its unique set (private pages) and its
// anonymous memory.
struct OwnedMemory
{
    qint64 unique = -1;
    qint64 anonymous = -1;
};

OwnedMemory ownedMemory(const QString& pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(rollup.readAll());
    const auto field = [&text](const char* name) {
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("\\n%1:\\s+(\\d+) kB").arg(QLatin1String(name))).match(text);
        return match.hasMatch() ? match.captured(1).toLongLong() : 0;
    };
    return { field("Private_Clean") + field("Private_Dirty"), field("Anonymous") };
}

// A site elsewhere on the web that an article's markup points at: it notes the path of every request
// and answers each with a small page, except the paths holding "never", which it never answers.
class ElsewhereSite final : public QTcpServer
{
public:
    ElsewhereSite()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->canReadLine())
                        return;
                    const QList<QByteArray> line = socket->readLine().split(' ');
                    const QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
                    paths.append(path);
                    disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
                    if (path.contains(u"never"))
                        return;
                    const QByteArray page = "<p>A remote page.</p>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                                  "Content-Length: "
                        + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QString::fromLatin1(path));
    }

    QStringList paths;
};

// The messages logged while it lives that hold `text`; all of them still reach the previous handler.
class LoggedMessages
{
public:
    explicit LoggedMessages(QString text)
    {
        s_text = std::move(text);
        s_found.clear();
        s_previous = qInstallMessageHandler(&note);
    }
    ~LoggedMessages() { qInstallMessageHandler(s_previous); }
    const QStringList& found() const { return s_found; }

private:
    static void note(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(s_text))
            s_found << message;
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QString s_text;
    static inline QStringList s_found;
    static inline QtMessageHandler s_previous = nullptr;
};

class ArticlesEndToEnd : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        standIn = std::make_unique<BackendStandIn>();
        backendUrl = standIn->url();
        backendKey = QString::fromLatin1(BackendStandIn::key);
        standIn->allow("POST", QStringLiteral("/rest/v1/rpc/log_analytics_events"))
            .anyBody()
            .respondRaw(204, {});
        const QString columns
            = QStringLiteral("id,title,slug,date,category,read_time_minutes,img_url,title_localizations");
        standIn->allow("GET", QStringLiteral("/rest/v1/articles"))
            .query({ { QStringLiteral("select"), columns },
                { QStringLiteral("is_featured"), QStringLiteral("eq.true") } })
            .respond(200,
                QJsonArray { articleRow("1b0f9a54-8a63-4c1e-9d5e-0c1f2a3b4c01", "walk-first", "Walk first",
                                 "2027-01-03T10:00:00+00:00"),
                    articleRow("1b0f9a54-8a63-4c1e-9d5e-0c1f2a3b4c02", "screens-at-night", "Screens at night",
                        "2027-01-04T10:00:00+00:00") });
        standIn->allow("GET", QStringLiteral("/rest/v1/articles"))
            .query({ { QStringLiteral("select"), columns },
                { QStringLiteral("order"), QStringLiteral("date.desc.nullslast") },
                { QStringLiteral("limit"), QStringLiteral("10") } })
            .respond(200,
                QJsonArray { articleRow("6f1c64d3-31b1-47a9-9a5a-ae5012a54159", "slow-breath",
                                 "A slow breath", "2027-01-02T10:00:00+00:00"),
                    articleRow("7a2d75e4-42c2-48b0-8b6b-bf6123b65260", "one-tab", "One tab at a time",
                        "2027-01-01T10:00:00+00:00") });
        standIn
            ->allow("GET",
                QStringLiteral("/storage/v1/object/app-content/explore-articles/slow-breath/en/index.html"))
            .respondRaw(200, articleBody());
    }

    void TearDown() override
    {
        stopApp();
        standIn.reset();
        EndToEndTest::TearDown();
    }

    // The pages are read signed out: the sign-in popup the start shows is put away, so nothing of the
    // program's covers the page.
    ViewManager& startSignedOut()
    {
        ViewManager& views = startApp().launch().viewManager();
        EXPECT_NE(waitFor(QStringLiteral("splitView")), nullptr);
        EXPECT_TRUE(waitUntil([&] { return views.currentPopup().has_value(); }));
        views.dismissPopup();
        EXPECT_TRUE(waitUntil([&] { return !views.currentPopup().has_value(); }));
        return views;
    }

    // Serves `body` as the second listed article's page and opens it; none when no web engine loads.
    webview::WebSurface* openSecondArticle(const QByteArray& body)
    {
        standIn
            ->allow("GET",
                QStringLiteral("/storage/v1/object/app-content/explore-articles/one-tab/en/index.html"))
            .respondRaw(200, body);
        startSignedOut();
        openPage(AppPage(QStringLiteral("articles")));
        EXPECT_TRUE(
            waitUntil([&] { return window().findChildren<QWidget*>(ArticlesIds::rowButton).size() == 2; }));
        click(window().findChildren<QWidget*>(ArticlesIds::rowButton).last());
        auto* reader = waitFor<ArticleReaderView>(ArticlesIds::reader);
        if (!reader || !webview::RemoteWebEngine::shared())
            return nullptr;
        EXPECT_TRUE(waitUntil([&] { return reader->webView()->surface() != nullptr; }));
        return reader->webView()->surface();
    }

    // The article's text, once the spinner has gone.
    bool showsText(webview::WebSurface& page, const QString& text)
    {
        return !find(ArticlesIds::readerSpinner)
            && evaluate(page, QStringLiteral("document.body ? document.body.innerText : ''"))
                   .toString()
                   .contains(text);
    }

    // A user's click on the element with `id`, where the page drew it.
    void clickElement(webview::WebSurface& page, const QString& id)
    {
        const QVariantList box = evaluate(page,
            QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                           "return [r.left + r.width / 2, r.top + r.height / 2];})()")
                .arg(id))
                                     .toList();
        ASSERT_EQ(box.size(), 2);
        // Scrolled into the reader's view first, then a real press through the X server: the page is a
        // window of the helper's, placed where the view is once the helper has moved it.
        const QPoint point(qRound(box[0].toDouble()), qRound(box[1].toDouble()));
        QWidget* view = page.widget();
        QScrollArea* area = nullptr;
        for (QWidget* holder = view->parentWidget(); holder && !area; holder = holder->parentWidget())
            area = qobject_cast<QScrollArea*>(holder);
        ASSERT_NE(area, nullptr);
        const QPoint inContent = view->mapTo(area->widget(), point);
        area->ensureVisible(inContent.x(), inContent.y(), 40, 40);
        const QPoint expected = test::rootOrigin(display(), window().winId()) + view->mapTo(&window(), point);
        ASSERT_TRUE(waitUntil([&] { return pageOrigin(page) + point == expected; }, 10000));
        ASSERT_TRUE(test::pressAt(display(), expected, 1)) << "no XTEST on the test's desktop";
    }

    QByteArray display() { return desktop().displayName().toLocal8Bit(); }

    // The names of the widgets in the program's window that have an X window of their own, except those
    // `allowed` accepts.
    QStringList nativeWidgetsBut(const std::function<bool(QWidget*)>& allowed)
    {
        QStringList found;
        for (QWidget* widget : window().findChildren<QWidget*>())
            if (!widget->isWindow() && widget->internalWinId() && !allowed(widget))
                found << QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
        return found;
    }

    // Where the helper's window showing `page` has its corner on the screen, as the X server has it.
    QPoint pageOrigin(webview::WebSurface& page)
    {
        auto* remote = dynamic_cast<webview::RemoteSurface*>(&page);
        EXPECT_NE(remote, nullptr);
        if (!remote)
            return {};
        EXPECT_TRUE(waitUntil([&] { return remote->pageWindow() != 0; })) << "the helper named no window";
        return test::rootOrigin(display(), remote->pageWindow());
    }

    // Runs a script in the page and waits for its answer.
    QVariant evaluate(webview::WebSurface& surface, const QString& script)
    {
        std::optional<QVariant> result;
        surface.evaluate(script, [&result](const QVariant& value) { result = value; });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); })) << qPrintable(script);
        return result.value_or(QVariant());
    }

    std::unique_ptr<BackendStandIn> standIn;
};

} // namespace

TEST_F(ArticlesEndToEnd, TheReaderRendersTheArticleAndSendsItsLinksToTheBrowser)
{
    ViewManager& views = startSignedOut();
    openPage(AppPage(QStringLiteral("articles")));
    ASSERT_TRUE(waitUntil([&] {
        return window().findChildren<QWidget*>(ArticlesIds::rowButton).size() == 2;
    })) << "both articles are listed";
    webview::RemoteWebEngine* engine = webview::RemoteWebEngine::shared();
    if (!engine)
        GTEST_SKIP() << "no web helper: tarnwick-web is built where Qt WebEngine is installed";
    EXPECT_EQ(engine->link(), nullptr) << "no web helper before an article opens";
    const OwnedMemory before = ownedMemory(QStringLiteral("self"));

    click(window().findChildren<QWidget*>(ArticlesIds::rowButton).first());
    auto* reader = waitFor<ArticleReaderView>(ArticlesIds::reader);
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(waitUntil([&] { return reader->webView()->surface() != nullptr; }));
    ASSERT_NE(engine->link(), nullptr);
    const qint64 helper = engine->link()->processId();
    ASSERT_GT(helper, 0);
    webview::WebSurface& page = *reader->webView()->surface();
    // What the page shows, read back from it once it has been laid out and measured.
    ASSERT_TRUE(waitUntil(
        [&] {
            return !find(ArticlesIds::readerSpinner)
                && evaluate(page, QStringLiteral("document.body.innerText"))
                       .toString()
                       .contains(QStringLiteral("Breathe in slowly, then start the session."));
        },
        60000))
        << "the article's text never showed";
    EXPECT_GT(page.widget()->height(), 1000) << "the view is as tall as the measured page";
    // The page's font comes from the program's resources by its base address: the helper holds it too.
    EXPECT_TRUE(waitUntil([&] {
        return evaluate(page, QStringLiteral("Array.from(document.fonts).map(f => f.status).join()"))
                   .toString()
            == QLatin1String("loaded");
    })) << "the article's font did not load in the helper";

    // The wheel over the page (the helper's window) scrolls the reader, not the page inside the view.
    auto* area = qobject_cast<QScrollArea*>(reader->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    const QPoint inside = pageOrigin(page) + QPoint(page.widget()->width() / 2, 20);
    ASSERT_TRUE(test::pressAt(display(), inside, 5)) << "no XTEST on the test's desktop";
    EXPECT_TRUE(waitUntil([&] { return area->verticalScrollBar()->value() > 0; }, 10000));

    // Scrolled, the helper's window moves with the view, and X clips it to the reader's viewport.
    auto* clip = area->viewport()->findChild<QWidget*>(QStringLiteral("webViewClip"));
    ASSERT_NE(clip, nullptr);
    // The clip alone (and at most its holders) has an X window: Qt leaves its siblings and theirs drawn
    // into the program's window.
    EXPECT_EQ(
        nativeWidgetsBut([clip](QWidget* w) { return w == clip || w->isAncestorOf(clip); }), QStringList {});
    const QPoint viewport
        = test::rootOrigin(display(), window().winId()) + area->viewport()->mapTo(&window(), QPoint(0, 0));
    for (const int scrolled : { 300, 900, 0 }) {
        area->verticalScrollBar()->setValue(scrolled);
        const QPoint expected = viewport + page.widget()->mapTo(area->viewport(), QPoint(0, 0));
        EXPECT_TRUE(waitUntil([&] { return pageOrigin(page) == expected; }, 10000))
            << "scrolled to " << scrolled << ": the page's window is at " << pageOrigin(page).y() << ", not "
            << expected.y() << "; clip at " << test::rootOrigin(display(), clip->winId()).y()
            << " in viewport at " << viewport.y() << " view at "
            << page.widget()->mapTo(area->viewport(), QPoint(0, 0)).y();
        const QRect clipped(test::rootOrigin(display(), clip->winId()), clip->size());
        EXPECT_TRUE(clip->isVisible());
        EXPECT_TRUE(QRect(viewport, area->viewport()->size()).contains(clipped))
            << "scrolled to " << scrolled << ": the page shows outside the reader";
    }

    // A shorter window: the clip stays inside the reader's viewport, which no X window bounds.
    const QSize full = window().size();
    window().resize(full.width(), full.height() - 200);
    EXPECT_TRUE(waitUntil([&] {
        return window().height() < full.height() && area->viewport()->rect().contains(clip->geometry());
    })) << "the clip reaches below the reader";
    window().resize(full);
    ASSERT_TRUE(waitUntil([&] { return window().size() == full; }));

    // A popup of the program's shows over the page: the page's window leaves the screen while it shows.
    const auto mapped = [&] { return test::isViewable(display(), clip->winId()); };
    ASSERT_TRUE(mapped());
    views.present(SessionsPopups::notificationAuth());
    ASSERT_NE(waitFor(QStringLiteral("notification-auth")), nullptr);
    EXPECT_TRUE(waitUntil([&] { return !mapped(); })) << "the page covers the popup";
    views.dismissPopup();
    EXPECT_TRUE(waitUntil([&] { return mapped(); })) << "the page stayed off the screen after the popup";

    // A click into the page gives it the keyboard; Tab hands it back to the program's window.
    const quint64 pageWindow = dynamic_cast<webview::RemoteSurface&>(page).pageWindow();
    ASSERT_TRUE(test::pressAt(display(), pageOrigin(page) + QPoint(page.widget()->width() - 20, 60), 1));
    EXPECT_TRUE(waitUntil([&] { return test::inputFocus(display()) == pageWindow; }, 10000))
        << "the page did not take the keyboard";
    ASSERT_TRUE(test::pressKey(display(), 0xff09)); // Tab
    EXPECT_TRUE(waitUntil(
        [&] { return test::inputFocus(display()) != pageWindow && window().isActiveWindow(); }, 10000))
        << "Tab left the keyboard in the page";
    EXPECT_NE(QApplication::focusWidget(), page.widget());
    const OwnedMemory open = ownedMemory(QStringLiteral("self"));
    const OwnedMemory helperOpen = ownedMemory(QString::number(helper));
    // A click on the link: the helper asks the program, which sends it to the browser and keeps the page.
    auto& opener
        = dynamic_cast<platform::testing::FakeUrlOpener&>(container().resolve<platform::UrlOpener>());
    evaluate(page, QStringLiteral("document.getElementById('more').click()"));
    ASSERT_TRUE(waitUntil([&] { return !opener.opened.isEmpty(); }, 10000)) << "the link reached no browser";
    EXPECT_EQ(opener.opened.first(), QUrl(QStringLiteral("https://example.com/more")));
    EXPECT_TRUE(evaluate(page, QStringLiteral("document.body.innerText"))
                    .toString()
                    .contains(QStringLiteral("Breathe in slowly")))
        << "the article stays in the view";

    // Back to the list: the helper, and the web engine's memory with it, goes with the page, by itself.
    const LoggedMessages killed(QStringLiteral("web helper did not quit"));
    click(find(ArticlesIds::readerBack));
    EXPECT_TRUE(waitUntil(
        [&] {
            return engine->link() == nullptr && !QFileInfo::exists(QStringLiteral("/proc/%1").arg(helper));
        },
        15000))
        << "the web helper outlived the article";
    EXPECT_TRUE(killed.found().isEmpty())
        << "the helper was killed: " << qPrintable(killed.found().join(u'\n'));
    processEvents();
    EXPECT_EQ(nativeWidgetsBut([](QWidget*) { return false; }), QStringList {})
        << "an X window outlived the page";
    const OwnedMemory after = ownedMemory(QStringLiteral("self"));
    std::printf(
        "[ memory ] program USS/anonymous kB: before the article %lld/%lld, with it open %lld/%lld (helper "
        "%lld/%lld), after it closed %lld/%lld\n",
        before.unique, before.anonymous, open.unique, open.anonymous, helperOpen.unique, helperOpen.anonymous,
        after.unique, after.anonymous);
}

TEST_F(ArticlesEndToEnd, AnArticlesMarkupLoadsNothingElseIntoTheReader)
{
    ElsewhereSite elsewhere;
    const QByteArray body = QStringLiteral(
        "<meta http-equiv=\"refresh\" content=\"0; url=%1\">"
        "<p>Stay with the article.</p>"
        "<iframe src=\"%2\"></iframe>"
        "<form id=\"form\" method=\"post\" action=\"%3\"><input name=\"q\" value=\"1\"></form>"
        "<p><a id=\"more\" href=\"%4\">Read more</a></p>")
                                .arg(elsewhere.url("/refreshed"), elsewhere.url("/framed"),
                                    elsewhere.url("/posted"), elsewhere.url("/clicked"))
                                .toUtf8();
    webview::WebSurface* page = openSecondArticle(body);
    if (!page)
        GTEST_SKIP() << "no web helper: tarnwick-web is built where Qt WebEngine is installed";
    ASSERT_TRUE(waitUntil([&] { return showsText(*page, QStringLiteral("Stay with the article.")); }, 60000));
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }, 60000)) << "the refresh waits for the load";
    evaluate(*page, QStringLiteral("document.getElementById('form').submit(); true"));

    // The click comes after the frame, the form (and the refresh, where the engine honours one in such a
    // page) asked to load, and it alone reaches the browser.
    auto& opener
        = dynamic_cast<platform::testing::FakeUrlOpener&>(container().resolve<platform::UrlOpener>());
    clickElement(*page, QStringLiteral("more"));
    ASSERT_TRUE(waitUntil([&] { return !opener.opened.isEmpty(); }, 10000)) << "the link reached no browser";
    EXPECT_EQ(opener.opened, QList<QUrl> { QUrl(elsewhere.url("/clicked")) });
    EXPECT_TRUE(showsText(*page, QStringLiteral("Stay with the article.")));
    EXPECT_TRUE(elsewhere.paths.isEmpty())
        << "loaded in the reader: " << qPrintable(elsewhere.paths.join(QStringLiteral(", ")));
}

TEST_F(ArticlesEndToEnd, TheTextShowsWhileAnImageOfItNeverAnswers)
{
    ElsewhereSite elsewhere;
    const QByteArray body
        = QStringLiteral("<p>Read this first.</p><img src=\"%1\" width=\"300\" height=\"200\">")
              .arg(elsewhere.url("/never.png"))
              .toUtf8();
    webview::WebSurface* page = openSecondArticle(body);
    if (!page)
        GTEST_SKIP() << "no web helper: tarnwick-web is built where Qt WebEngine is installed";
    ASSERT_TRUE(waitUntil([&] { return elsewhere.paths.contains(QStringLiteral("/never.png")); }, 60000))
        << "the image was never asked for";
    ASSERT_TRUE(waitUntil([&] { return showsText(*page, QStringLiteral("Read this first.")); }, 60000))
        << "the spinner stayed over the text";
    EXPECT_TRUE(page->isLoading()) << "shown while the image still loads";
}

TEST_F(ArticlesEndToEnd, TheFeaturedCardsTurnByKeysAndDotsAndAreMadeAsTheyComeIntoView)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    openPage(AppPage(QStringLiteral("articles")));
    auto* carousel = waitFor<FeaturedArticlesView>(ArticlesIds::featured);
    ASSERT_NE(carousel, nullptr);
    PagerView* pager = carousel->pager();
    ASSERT_TRUE(waitUntil([&] { return carousel->dotCount() == 2 && pager->page(0) != nullptr; }));
    EXPECT_EQ(pager->page(1), nullptr) << "the second card waits until it comes into view";
    EXPECT_EQ(carousel->highlightedDot(), carousel->currentId());

    pager->page(0)->setFocus();
    QTest::keyClick(pager->page(0), Qt::Key_Right);
    ASSERT_NE(pager->page(1), nullptr);
    EXPECT_TRUE(pager->page(1)->hasFocus());
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_EQ(carousel->highlightedDot(), QUuid(QStringLiteral("1b0f9a54-8a63-4c1e-9d5e-0c1f2a3b4c02")));

    click(carousel->dot(0));
    EXPECT_EQ(pager->currentIndex(), 0);
    EXPECT_EQ(carousel->highlightedDot(), QUuid(QStringLiteral("1b0f9a54-8a63-4c1e-9d5e-0c1f2a3b4c01")));
}

TEST_F(ArticlesEndToEnd, ClosingTheWindowToTheTrayWithAnArticleOpenLetsTheHelperGo)
{
    webview::WebSurface* page = openSecondArticle("<p>Close me.</p>");
    if (!page)
        GTEST_SKIP() << "no web helper: tarnwick-web is built where Qt WebEngine is installed";
    ASSERT_TRUE(waitUntil([&] { return showsText(*page, QStringLiteral("Close me.")); }, 60000));
    webview::RemoteWebEngine* engine = webview::RemoteWebEngine::shared();
    const qint64 helper = engine->link()->processId();

    window().close();
    EXPECT_TRUE(waitUntil(
        [&] {
            return engine->link() == nullptr && !QFileInfo::exists(QStringLiteral("/proc/%1").arg(helper));
        },
        15000))
        << "the web helper stayed with the program in the tray";
}

} // namespace tarnwick::test
