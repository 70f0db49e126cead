// The program's side of the web views over a stand-in helper: the test holds the helper's end of a real
// socket pair and speaks the channel's messages itself.
#include "WebViewPlugin/Client/RemoteSurface.h"

#include "TestSupport/TestSupport.h"
#include "WebViewPlugin/Client/RemoteWebEngine.h"

#include <QApplication>
#include <QCborArray>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPointer>
#include <deque>
#include <gtest/gtest.h>
#include <sys/socket.h>

namespace tarnwick::webview {
namespace {

using test::waitUntil;

// Keeps only the pointer, so the text must outlive the use, as string literals do.
QLatin1String key(const char* name)
{
    return QLatin1String(name);
}

// Runs a real RemoteWebEngine against a helper played by the test. Each launch makes a new socket
// pair; the program gets one end and `helper` holds the other. Tests read what the program sent
// with nextMessage() or nextOfType() and answer with tell(), which names the view by its id; the
// first view opened has id 1.
class RemoteSurfaceTest : public ::testing::Test
{
protected:
    // What the stand-in helper reads next; fails the test when nothing comes.
    QCborMap nextMessage()
    {
        // A read may bring part of a message or several at once, so the reader collects the bytes
        // and each complete message is queued. Those beyond the first stay in `received` for later
        // calls.
        const bool arrived = waitUntil([&] {
            // There is no helper until the first view makes the engine launch one.
            if (helper)
                reader.append(helper->readAll());
            while (std::optional<QCborMap> next = reader.next())
                received.push_back(std::move(*next));
            return !received.empty();
        });
        EXPECT_TRUE(arrived) << "the helper was told nothing";
        if (!arrived)
            return {};
        QCborMap message = std::move(received.front());
        received.pop_front();
        return message;
    }

    // Messages of other types on the way are dropped for good, so a test has to ask for types in
    // the order they were sent. An empty map means nothing more came, and nextMessage() has failed
    // the test by then.
    QCborMap nextOfType(const char* type)
    {
        for (QCborMap message = nextMessage(); !message.isEmpty(); message = nextMessage())
            if (message.value(key("t")).toString() == QLatin1String(type))
                return message;
        return {};
    }

    void tell(QCborMap message, quint32 id)
    {
        message.insert(key("id"), id);
        helper->write(channel::frame(message));
        // Pushes the bytes out now instead of leaving them for the event loop.
        helper->flush();
    }

    // Takes the view's own "open" message off the queue, so the next one read belongs to what the
    // test does afterwards. It has to be the oldest message still unread, or the check fails.
    RemoteSurface* open(const SurfaceOptions& options = {})
    {
        auto* surface = static_cast<RemoteSurface*>(engine.makeSurface(&holder, options));
        EXPECT_EQ(nextMessage().value(key("t")).toString(), QStringLiteral("open"));
        return surface;
    }

    int launches = 0;
    std::unique_ptr<QLocalSocket> helper;
    channel::FrameReader reader;
    std::deque<QCborMap> received;
    // Called by the engine whenever it needs a helper, so `launches` counts the starts.
    RemoteWebEngine engine { [this]() -> std::unique_ptr<HelperLink> {
        ++launches;
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return nullptr;
        helper = std::make_unique<QLocalSocket>();
        helper->setSocketDescriptor(ends[1]);
        // Bytes, messages or a failed state left from the previous helper must not leak into the
        // new channel.
        reader = {};
        received.clear();
        auto* programEnd = new QLocalSocket;
        programEnd->setSocketDescriptor(ends[0]);
        return std::make_unique<HelperLink>(programEnd, nullptr);
    } };
    // Declared last and so destroyed first: the views still in it go while the engine that made
    // them exists.
    QWidget holder;
};

// Follows one view from its opening through a load and a resize to the events the helper reports
// back.
TEST_F(RemoteSurfaceTest, AViewOpensInTheHelperAndReportsItsLoads)
{
    auto session = engine.makeSession({ .name = "pobbi_session", .value = "secret" });
    // The `true` turns page scripts on, which the "scripts" key has to show.
    auto* surface = static_cast<RemoteSurface*>(engine.makeSurface(&holder, { true, session }));
    const QCborMap open = nextMessage();
    EXPECT_EQ(open.value(key("t")).toString(), QStringLiteral("open"));
    EXPECT_TRUE(open.value(key("scripts")).toBool());
    EXPECT_EQ(channel::cookieFromMap(open.value(key("cookie")).toMap())->value, QByteArray("secret"))
        << "the helper's session gets the cookie";

    std::vector<std::string> seen;
    surface->setHandlers({ .loadStarted = [&] { seen.push_back("started"); },
        .loadFinished = [&](bool ok) { seen.push_back(ok ? "finished" : "failed"); },
        .decideNavigation = {},
        .newWindowRequested = [&](const QUrl& url) { seen.push_back(url.toString().toStdString()); },
        .widthChanged = [&] { seen.push_back("width"); } });
    surface->loadUrl(QUrl(QStringLiteral("https://packs.example.com/")), 60);
    EXPECT_TRUE(surface->isLoading()) << "loading from the call on";
    const QCborMap load = nextMessage();
    EXPECT_EQ(load.value(key("t")).toString(), QStringLiteral("url"));
    EXPECT_EQ(load.value(key("url")).toString(), QStringLiteral("https://packs.example.com/"));
    EXPECT_EQ(load.value(key("timeout")).toInteger(), 60);

    // The helper's window follows the view's size.
    holder.show();
    surface->resize(320, 240);
    QCborMap size = nextOfType("size");
    // The size it was shown at may come first.
    if (size.value(key("width")).toInteger() != 320)
        size = nextOfType("size");
    // At most one earlier size is skipped; the second has to be the one asked for.
    EXPECT_EQ(size.value(key("width")).toInteger(), 320);
    EXPECT_EQ(size.value(key("height")).toInteger(), 240);

    tell({ { key("t"), QStringLiteral("started") } }, 1);
    tell({ { key("t"), QStringLiteral("finished") }, { key("ok"), true } }, 1);
    tell({ { key("t"), QStringLiteral("width") } }, 1);
    tell({ { key("t"), QStringLiteral("newWindow") }, { key("url"), QStringLiteral("https://x.example/") } },
        1);
    // A message for a view the program does not have is dropped.
    tell({ { key("t"), QStringLiteral("finished") }, { key("ok"), false } }, 99);
    // The four events for view 1 come in the order they were told, as the socket keeps it. The
    // "finished" for view 99 would show up as "failed".
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 4; }));
    EXPECT_EQ(seen, (std::vector<std::string> { "started", "finished", "width", "https://x.example/" }));
    EXPECT_FALSE(surface->isLoading());
}

// Checks that the helper's "tab" message moves the focus from the view to its neighbour in the
// window, in the direction that `back` gives.
TEST_F(RemoteSurfaceTest, TabOutOfThePageMovesTheProgramsFocusOnAndBackAStopReachesTheHelper)
{
    // The focus chain follows the order of creation, so this field comes before the view and
    // `after` behind it.
    auto* before = new QLineEdit(&holder);
    RemoteSurface* surface = open();
    surface->setParent(&holder);
    auto* after = new QLineEdit(&holder);
    holder.show();
    // A widget gets the focus only in the active window, so the hasFocus() checks below depend on
    // this.
    QApplication::setActiveWindow(&holder);

    surface->stop();
    EXPECT_EQ(nextOfType("stop").value(key("id")).toInteger(), 1);

    tell({ { key("t"), QStringLiteral("tab") }, { key("back"), false } }, 1);
    ASSERT_TRUE(waitUntil([&] { return after->hasFocus(); })) << "Tab left the keyboard nowhere";
    // The step back is counted from the view, not from `after`, which has the focus now; it lands
    // on `before`.
    tell({ { key("t"), QStringLiteral("tab") }, { key("back"), true } }, 1);
    ASSERT_TRUE(waitUntil([&] { return before->hasFocus(); })) << "Shift+Tab went the wrong way";
}

// The helper's question carries a number, here 5, and the answer has to repeat it so that the
// helper can match the two. The kind "link" must reach the handler as linkClicked.
TEST_F(RemoteSurfaceTest, ANavigationIsDecidedByTheProgramAndAnswered)
{
    RemoteSurface* surface = open();
    std::optional<NavigationRequest> asked;
    surface->setHandlers({ .decideNavigation = [&](const NavigationRequest& request) {
        asked = request;
        return NavigationDecision { .allow = false, .openInBrowser = request.url };
    } });
    tell({ { key("t"), QStringLiteral("navigate") }, { key("req"), 5 },
             { key("url"), QStringLiteral("https://example.com/more") },
             { key("kind"), QStringLiteral("link") }, { key("main"), true } },
        1);
    const QCborMap answer = nextOfType("decision");
    EXPECT_EQ(answer.value(key("req")).toInteger(), 5);
    EXPECT_FALSE(answer.value(key("allow")).toBool());
    EXPECT_EQ(asked,
        (NavigationRequest {
            QUrl(QStringLiteral("https://example.com/more")), NavigationKind::linkClicked, true }));

    // Without a judge every navigation is allowed.
    surface->setHandlers({});
    tell({ { key("t"), QStringLiteral("navigate") }, { key("req"), 6 },
             { key("url"), QStringLiteral("https://example.com/") }, { key("kind"), QStringLiteral("typed") },
             { key("main"), true } },
        1);
    EXPECT_TRUE(nextOfType("decision").value(key("allow")).toBool());
}

// Two scripts wait at the same time, each known by the request number the program gave it; the
// test sends those numbers back as it found them.
TEST_F(RemoteSurfaceTest, AScriptsResultReachesItsCaller)
{
    RemoteSurface* surface = open();
    std::vector<QVariant> results;
    surface->evaluate(
        QStringLiteral("[1.5, 'two']"), [&](const QVariant& value) { results.push_back(value); });
    surface->evaluate(
        QStringLiteral("document.title"), [&](const QVariant& value) { results.push_back(value); });
    const QCborMap first = nextOfType("eval");
    const QCborMap second = nextOfType("eval");
    EXPECT_EQ(first.value(key("script")).toString(), QStringLiteral("[1.5, 'two']"));
    // Answered out of order, each reaches its own caller, once.
    tell({ { key("t"), QStringLiteral("result") }, { key("req"), second.value(key("req")) },
             { key("value"), QStringLiteral("Title") } },
        1);
    // A CBOR array has to reach the caller as a QVariantList with its element types kept.
    QCborArray list;
    list.append(1.5);
    list.append(QStringLiteral("two"));
    tell({ { key("t"), QStringLiteral("result") }, { key("req"), first.value(key("req")) },
             { key("value"), list } },
        1);
    // A second answer to a request already settled: the 3 must reach nobody.
    tell({ { key("t"), QStringLiteral("result") }, { key("req"), first.value(key("req")) },
             { key("value"), 3 } },
        1);
    ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results[0], QVariant(QStringLiteral("Title")));
    EXPECT_EQ(results[1], QVariant(QVariantList { 1.5, QStringLiteral("two") }));
    // Gives the extra answer time to arrive, so that the count below would show it.
    test::processEvents();
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(RemoteSurfaceTest, AHelperThatCrashesOrSpeaksNonsenseFailsTheLoadAndIsStartedAgainForTheNextView)
{
    // The malformed case announces a body of three bytes and sends "abc", which is no CBOR map:
    // 0x61 opens a text of one character, "b", and "c" is left over. The length 7 is passed
    // because the literal starts with zero bytes, where a plain C string would end.
    const struct
    {
        const char* name;
        std::function<void(QLocalSocket&)> fault;
    } cases[] = {
        { "crash", [](QLocalSocket& end) { end.abort(); } },
        { "malformed", [](QLocalSocket& end) { end.write(QByteArray("\0\0\0\3abc", 7)); } },
    };
    for (const auto& [name, fault] : cases) {
        SCOPED_TRACE(name);
        RemoteSurface* surface = open();
        // Taken after open(), which may itself have started a helper, so only a start for the
        // later view adds to it.
        const int launchesBefore = launches;
        std::vector<bool> finished;
        surface->setHandlers({ .loadFinished = [&](bool ok) { finished.push_back(ok); } });
        surface->loadHtml(QStringLiteral("<p>Breathe</p>"), QUrl(QStringLiteral("https://example.com/")));
        std::optional<QVariant> result;
        surface->evaluate(QStringLiteral("1"), [&](const QVariant& value) { result = value; });
        // Reading the load first makes sure it has reached the helper before the fault strikes.
        EXPECT_EQ(nextMessage().value(key("t")).toString(), QStringLiteral("html"));
        fault(*helper);
        ASSERT_TRUE(waitUntil([&] { return !finished.empty(); }));
        EXPECT_EQ(finished, std::vector<bool> { false }) << "the load fails as a page that did not load";
        // Nothing waits for the script separately: once the load has failed, its callback must
        // have run as well.
        ASSERT_TRUE(result.has_value()) << "a pending script answers nothing";
        EXPECT_FALSE(result->isValid());
        EXPECT_FALSE(surface->isLoading());
        // The dead view stays quiet; the next one gets a new helper.
        std::optional<QVariant> late;
        // With the helper gone the callback has to run inside the call, as the next line checks
        // without waiting.
        surface->evaluate(QStringLiteral("2"), [&](const QVariant& value) { late = value; });
        EXPECT_TRUE(late.has_value() && !late->isValid());
        test::processEvents();
        RemoteSurface* next = open();
        EXPECT_EQ(launches, launchesBefore + 1);
        // Both views go, so the next case does not share a helper with this one.
        delete next;
        delete surface;
    }
}

// The link is shared by the views: closing one only sends "close" for its id, and closing the last
// drops the link itself.
TEST_F(RemoteSurfaceTest, TheHelperIsLetGoWithTheLastView)
{
    RemoteSurface* first = open();
    RemoteSurface* second = open();
    delete first;
    const QCborMap close = nextOfType("close");
    EXPECT_EQ(close.value(key("id")).toInteger(), 1);
    EXPECT_NE(engine.link(), nullptr);

    delete second;
    // Gone as soon as the delete returns, without a turn of the event loop; the helper's end
    // notices later, hence the wait below.
    EXPECT_EQ(engine.link(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return helper->state() == QLocalSocket::UnconnectedState; }))
        << "the helper's end sees the channel close, so the helper quits";
    EXPECT_EQ(launches, 1);
}

} // namespace
} // namespace tarnwick::webview
