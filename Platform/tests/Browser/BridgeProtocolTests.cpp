/*
 * Pins down the bridge's wire format and the lookups that decide who may speak on it and which
 * window belongs to whom. A message passes through the layers in order: a frame is a four-byte
 * length and a JSON body, FrameReader cuts the byte stream into bodies, parseObject turns a body
 * into an object, and parseRequest, parseReply or parseHello checks its fields. The parsers return
 * a variant that holds either the message or a QString in place of it, so the tests look at the
 * alternative before they read the value. The remaining tests cover the browser table, the check
 * on a peer process and the recognition of private windows.
 */
#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/Browser/Browsers.h"
#include "Platform/Browser/PeerCredentials.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tarnwick::platform;
namespace bridge = tarnwick::platform::bridge;

namespace {

// Text that is not valid JSON comes back as an empty object, without an error. Keep the literals
// in the rejection tables well formed, or a typo is what gets rejected instead of the field under
// test.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The length is taken as given and not derived from the body, so a test can build frames by hand,
// such as the empty one, without going through encodeFrame. The memcpy writes the prefix in the
// machine's own byte order, as the reader expects it.
QByteArray rawFrame(quint32 length, const QByteArray& body)
{
    QByteArray frame(4, Qt::Uninitialized);
    std::memcpy(frame.data(), &length, 4);
    return frame + body;
}

} // namespace

TEST(BridgeFraming, PrefixesTheBodyLengthInNativeByteOrder)
{
    // The body is 24 bytes long, so the whole frame has 28 and the prefix must read 24, not
    // counting itself.
    const QByteArray frame = bridge::encodeFrame(json(R"({"id":7,"op":"listTabs"})"));
    quint32 length = 0;
    std::memcpy(&length, frame.constData(), 4);
    EXPECT_EQ(length, quint32(frame.size() - 4));
    // Comparing exact text works because QJsonObject keeps its keys sorted ("id" before "op") and
    // the frame carries compact JSON without spaces.
    EXPECT_EQ(frame.mid(4), QByteArray(R"({"id":7,"op":"listTabs"})"));
}

TEST(BridgeFraming, ReassemblesFramesSplitAnywhere)
{
    // The stream is 30 bytes: 4+7, then a bare prefix of zero, then 4+11. The empty frame sits in
    // the middle to show that it neither ends the stream nor shifts the frame behind it.
    const QByteArray stream = bridge::encodeFrame(json(R"({"a":1})")) + rawFrame(0, {})
        + bridge::encodeFrame(json(R"({"b":"two"})"));
    bridge::FrameReader reader(1024);
    QList<QByteArray> bodies;
    // Feeding one byte at a time puts a split at each possible place, inside the length prefixes
    // as well as inside the bodies.
    for (char byte : stream) {
        reader.append(QByteArray(1, byte));
        // An empty body is still a filled optional, so the loop takes it like the others. Only
        // nullopt means that more bytes are needed.
        while (auto body = reader.next())
            bodies.append(*body);
    }
    EXPECT_EQ(bodies, (QList<QByteArray> { R"({"a":1})", QByteArray(), R"({"b":"two"})" }));
    EXPECT_FALSE(reader.oversized());
}

TEST(BridgeFraming, AFrameOverTheBoundPoisonsTheReader)
{
    // The bound counts the body without its prefix and is inclusive: 16 bytes pass and 17 do not.
    bridge::FrameReader reader(16);
    reader.append(rawFrame(16, QByteArray(16, 'x')) + rawFrame(17, QByteArray(17, 'y'))
        + bridge::encodeFrame(json(R"({"a":1})")));
    EXPECT_EQ(reader.next(), QByteArray(16, 'x'));
    EXPECT_EQ(reader.next(), std::nullopt);
    EXPECT_TRUE(reader.oversized());
    // After an oversized length the reader does not skip ahead to look for the next frame. Even a
    // good frame appended later is not returned, so the owner of the reader has to give up the
    // connection.
    reader.append(bridge::encodeFrame(json(R"({"a":1})")));
    EXPECT_EQ(reader.next(), std::nullopt);
}

TEST(BridgeRequests, RoundTripThroughJson)
{
    // The last id is 2^53 - 1, the top of the range in which a JSON number held as a double keeps
    // each integer distinct. Its url carries a quote and a backslash to show that escaping
    // survives the trip.
    const QList<bridge::Request> requests {
        { 1, bridge::Operation::listTabs, 0, 0, {} },
        { 2, bridge::Operation::frontTab, 0, 0, {} },
        { 3, bridge::Operation::incognitoAccess, 0, 0, {} },
        { 9007199254740991, bridge::Operation::closeTab, 3, 12,
            QStringLiteral("https://a.example/\"quoted\"\\path") },
    };
    for (const auto& request : requests) {
        const auto parsed = bridge::parseRequest(bridge::toJson(request));
        ASSERT_TRUE(std::holds_alternative<bridge::Request>(parsed)) << request.id;
        EXPECT_EQ(std::get<bridge::Request>(parsed), request);
    }
}

TEST(BridgeRequests, MalformedRequestsAreRejected)
{
    // Each row breaks one rule. Ids are whole numbers from 1 to 2^53 - 1, so 9007199254740992 is
    // one too many. Windows start at 1, and an index of 3000000000 does not fit a 32-bit int.
    // Fields that the operation does not use are refused, not ignored, which is why frontTab with
    // a url fails.
    const char* cases[] = {
        R"({"op":"listTabs"})",
        R"({"id":0,"op":"listTabs"})",
        R"({"id":1.5,"op":"listTabs"})",
        R"({"id":"1","op":"listTabs"})",
        R"({"id":9007199254740992,"op":"listTabs"})",
        R"({"id":1,"op":"runScript"})",
        R"({"id":1,"op":"listTabs","extra":true})",
        R"({"id":1,"op":"closeTab","window":1,"index":1})",
        R"({"id":1,"op":"closeTab","window":0,"index":1,"url":"https://a/"})",
        R"({"id":1,"op":"closeTab","window":1,"index":-2,"url":"https://a/"})",
        R"({"id":1,"op":"closeTab","window":1,"index":3000000000,"url":"https://a/"})",
        R"({"id":1,"op":"closeTab","window":1,"index":1,"url":42})",
        R"({"id":1,"op":"frontTab","url":"https://a/"})",
        R"({"id":1,"op":"incognitoAccess","allowed":true})",
    };
    for (const char* text : cases)
        EXPECT_TRUE(std::holds_alternative<QString>(bridge::parseRequest(json(text)))) << text;

    // The request is complete but for the url, which is then made one character longer than the
    // limit, so the length is what gets it rejected.
    QJsonObject longUrl = json(R"({"id":1,"op":"closeTab","window":1,"index":1})");
    longUrl.insert(QStringLiteral("url"), QString(bridge::maxUrlLength + 1, QLatin1Char('a')));
    EXPECT_TRUE(std::holds_alternative<QString>(bridge::parseRequest(longUrl)));
}

TEST(BridgeReplies, ParseEachOperationsAnswer)
{
    // A reply does not name its operation, so the caller passes the one it asked for and the
    // parser checks the fields against that. The second tab's empty url is accepted and equals
    // QString(), as Qt compares null and empty strings as equal.
    auto tabs = bridge::parseReply(
        json(
            R"({"id":4,"tabs":[{"window":1,"index":2,"url":"https://b/"},{"window":2,"index":1,"url":""}]})"),
        bridge::Operation::listTabs);
    ASSERT_TRUE(std::holds_alternative<bridge::Reply>(tabs));
    EXPECT_EQ(std::get<bridge::Reply>(tabs).tabs,
        (QList<BrowserTab> { { 1, 2, QStringLiteral("https://b/") }, { 2, 1, QString() } }));

    auto closed = bridge::parseReply(json(R"({"id":4,"closed":true})"), bridge::Operation::closeTab);
    ASSERT_TRUE(std::holds_alternative<bridge::Reply>(closed));
    EXPECT_TRUE(std::get<bridge::Reply>(closed).closed);

    auto front = bridge::parseReply(
        json(R"({"id":4,"tab":{"window":1,"index":3,"url":"https://c/"}})"), bridge::Operation::frontTab);
    ASSERT_TRUE(std::holds_alternative<bridge::Reply>(front));
    EXPECT_EQ(std::get<bridge::Reply>(front).frontTab, (BrowserTab { 1, 3, QStringLiteral("https://c/") }));

    // An explicit null is a valid answer meaning that there is no front tab. Leaving the "tab"
    // field out is malformed, as the next test shows.
    auto none = bridge::parseReply(json(R"({"id":4,"tab":null})"), bridge::Operation::frontTab);
    ASSERT_TRUE(std::holds_alternative<bridge::Reply>(none));
    EXPECT_EQ(std::get<bridge::Reply>(none).frontTab, std::nullopt);

    // Both values make the trip, so a parser that fell back on a fixed default would fail one of
    // the two rounds.
    for (const bool allowed : { true, false }) {
        const bridge::Reply reply { 5, std::nullopt, {}, false, std::nullopt, allowed };
        auto access = bridge::parseReply(
            bridge::toJson(reply, bridge::Operation::incognitoAccess), bridge::Operation::incognitoAccess);
        ASSERT_TRUE(std::holds_alternative<bridge::Reply>(access));
        EXPECT_EQ(std::get<bridge::Reply>(access), reply);
    }

    // An error sent by the other side is a well-formed Reply with its error set. The QString
    // alternative stands for messages that could not be understood.
    auto error = bridge::parseReply(json(R"({"id":4,"error":"No window"})"), bridge::Operation::closeTab);
    ASSERT_TRUE(std::holds_alternative<bridge::Reply>(error));
    EXPECT_EQ(std::get<bridge::Reply>(error).error, QStringLiteral("No window"));
}

TEST(BridgeReplies, MalformedRepliesAreRejected)
{
    // The operation matters as much as the text: a "tabs" list that is fine for listTabs is
    // refused for closeTab and incognitoAccess. Tab indexes start at 1, so 0 is refused, and a url
    // may be empty but neither missing nor null.
    const std::pair<const char*, bridge::Operation> cases[] = {
        { R"({"tabs":[]})", bridge::Operation::listTabs },
        { R"({"id":1,"tabs":{}})", bridge::Operation::listTabs },
        { R"({"id":1,"tabs":[{"window":1,"index":0,"url":"x"}]})", bridge::Operation::listTabs },
        { R"({"id":1,"tabs":[{"window":1,"index":1}]})", bridge::Operation::listTabs },
        { R"({"id":1,"tabs":[{"window":1,"index":1,"url":null}]})", bridge::Operation::listTabs },
        { R"({"id":1,"tabs":[],"closed":true})", bridge::Operation::listTabs },
        { R"({"id":1,"closed":"yes"})", bridge::Operation::closeTab },
        { R"({"id":1,"tabs":[]})", bridge::Operation::closeTab },
        { R"({"id":1})", bridge::Operation::frontTab },
        { R"({"id":1,"tab":"https://a/"})", bridge::Operation::frontTab },
        { R"({"id":1,"error":5})", bridge::Operation::frontTab },
        { R"({"id":1,"allowed":"yes"})", bridge::Operation::incognitoAccess },
        { R"({"id":1,"allowed":true,"tabs":[]})", bridge::Operation::incognitoAccess },
        { R"({"id":1,"tabs":[]})", bridge::Operation::incognitoAccess },
    };
    for (const auto& [text, op] : cases)
        EXPECT_TRUE(std::holds_alternative<QString>(bridge::parseReply(json(text), op))) << text;
}

TEST(BridgeHello, RoundTripsAndRejectsOtherFirstMessages)
{
    const bridge::Hello hello { 1, QStringLiteral("chromium"), QStringLiteral("/usr/lib/chromium/chromium") };
    const auto parsed = bridge::parseHello(bridge::toJson(hello));
    ASSERT_TRUE(std::holds_alternative<bridge::Hello>(parsed));
    EXPECT_EQ(std::get<bridge::Hello>(parsed), hello);
    // A well-formed reply is no hello, so a connection cannot begin with one. The hello after it
    // is refused because it lacks the path.
    EXPECT_TRUE(std::holds_alternative<QString>(bridge::parseHello(json(R"({"id":1,"tabs":[]})"))));
    EXPECT_TRUE(std::holds_alternative<QString>(
        bridge::parseHello(json(R"({"hello":{"protocol":1,"browser":"x"}})"))));
}

TEST(BridgeMessages, OnlySingleJsonObjectsParse)
{
    EXPECT_TRUE(std::holds_alternative<QJsonObject>(bridge::parseObject(R"({"id":1})")));
    // FrameReader hands on empty bodies, so they have to be refused here. The others are valid
    // JSON that is not an object, a cut-off object, and bytes that are not UTF-8, which is why a
    // failure prints the body as hex.
    for (const QByteArray& body :
        { QByteArray(), QByteArray("[1,2]"), QByteArray("{\"id\":"), QByteArray("\xff\xfe") })
        EXPECT_TRUE(std::holds_alternative<QString>(bridge::parseObject(body))) << body.toHex().constData();
}

TEST(Browsers, TableIdsAreUniqueAndExecutablesMapBack)
{
    QStringList ids;
    for (const auto& browser : supportedBrowsers())
        ids.append(browser.id);
    // Compares order as well as content, so a browser added to the table or moved within it has to
    // be changed here too.
    EXPECT_EQ(ids,
        (QStringList { QStringLiteral("google-chrome"), QStringLiteral("brave-browser"),
            QStringLiteral("microsoft-edge"), QStringLiteral("vivaldi-stable"), QStringLiteral("opera"),
            QStringLiteral("chromium"), QStringLiteral("firefox"), QStringLiteral("firefox-esr") }));
    // The file name often differs from the id, as with chrome and google-chrome or msedge and
    // microsoft-edge, so the id cannot be derived from the path by cutting off its folder.
    const std::pair<const char*, const char*> executables[] = {
        { "/opt/google/chrome/chrome", "google-chrome" },
        { "/usr/lib/chromium/chromium", "chromium" },
        { "/opt/brave.com/brave/brave", "brave-browser" },
        { "/opt/microsoft/msedge/msedge", "microsoft-edge" },
        { "/opt/vivaldi/vivaldi-bin", "vivaldi-stable" },
        { "/usr/lib/x86_64-linux-gnu/opera/opera", "opera" },
        { "/usr/lib/firefox/firefox", "firefox" },
        { "/usr/lib/firefox-esr/firefox-esr", "firefox-esr" },
    };
    for (const auto& [path, id] : executables) {
        const auto* browser = browserForExecutable(QString::fromLatin1(path));
        ASSERT_NE(browser, nullptr) << path;
        EXPECT_EQ(browser->id, QLatin1String(id));
    }
    // An unknown program gives nullptr, so callers have to check the result before they use it.
    EXPECT_EQ(browserForExecutable(QStringLiteral("/usr/bin/bash")), nullptr);
}

TEST(PeerTrust, RequiresTheSameUserAndExactlyTheTrustedExecutable)
{
    const QString self = QCoreApplication::applicationFilePath();
    // The peer is this very process, so all its fields are right. Each refusal below then changes
    // one thing: the user, the expected path, or the peer's own path.
    const PeerCredentials peer { ::getpid(), ::getuid(), processExecutable(::getpid()) };
    EXPECT_FALSE(peer.executable.isEmpty());
    EXPECT_TRUE(isTrustedPeer(peer, ::getuid(), self));
    EXPECT_FALSE(isTrustedPeer(peer, ::getuid() + 1, self));
    EXPECT_FALSE(isTrustedPeer(peer, ::getuid(), QStringLiteral("/bin/sh")));
    // An empty path matches nothing, whether it is the expected one or, in the next check, the
    // peer's own. A lookup that yielded no path therefore never lets a peer in.
    EXPECT_FALSE(isTrustedPeer(peer, ::getuid(), QString()));
    EXPECT_FALSE(isTrustedPeer({ peer.pid, peer.uid, QString() }, ::getuid(), self));
    EXPECT_FALSE(isTrustedPeer(peer, ::getuid(), self + QStringLiteral(".missing")));
}

namespace {

TEST(Browsers, PrivateWindowsAreKnownByTheMarksTheirBrowsersSet)
{
    // A window counts as private when its class is a Firefox one and its title ends with the
    // private brand. The third row shows that the case of the class does not matter.
    const struct
    {
        const char* wmClass;
        const char* title;
        bool isPrivate;
    } cases[] = {
        { "firefox-esr", "Mozilla Firefox Private Browsing", true },
        { "firefox", "Example Domain — Mozilla Firefox Private Browsing", true },
        { "Firefox-esr", "Example Domain — Mozilla Firefox Private Browsing", true },
        { "firefox-esr", "Example Domain — Mozilla Firefox", false },
        // A page titled like a private window, shown in a normal window, still ends with the brand.
        { "firefox", "Private Browsing — Mozilla Firefox", false },
        // Another program whose title happens to end so is not a browser.
        { "XTerm", "notes on Private Browsing", false },
        { "Chromium", "about:blank - Chromium", false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            isPrivateBrowserWindow(QString::fromUtf8(c.wmClass), QString::fromUtf8(c.title)), c.isPrivate)
            << c.wmClass << " / " << c.title;
    }
}

} // namespace
