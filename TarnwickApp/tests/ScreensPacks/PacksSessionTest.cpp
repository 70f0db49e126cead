/*
 * Covers what lies beneath the packs page: turning a minted session into a browser cookie,
 * deciding which navigations the site's view may follow, and loading sessions in the view model.
 * The cookie and navigation tests call plain functions with fixed input. The fixture's tests start
 * loads against a mint that can succeed, fail or wait at a gate, then compare the model's state
 * and the recorded analytics events. The same fixed instant serves the cookie's start and the
 * model's clock, so no result depends on real time.
 */
#include "TarnwickApp/Packs/PacksSession.h"

#include "TarnwickApp/Packs/PacksSessionViewModel.h"
#include "TarnwickApp/testing/FakeAccountScreens.h"
#include "TarnwickApp/testing/FakeExploreRepository.h"
#include "TarnwickCore/Clock.h"
#include "TestSupport/TestSupport.h"
#include "WebViewPlugin/Engine/EngineCookie.h"
#include "WebViewPlugin/WebSurface.h"

#include <QCoroSignal>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using webview::NavigationKind;
using Kind = PacksSessionViewModel::State::Kind;

const QDateTime packsNow(QDate(2026, 12, 17), QTime(3, 0), Qt::UTC);

// Read as the engine's plugin hands it to the browser's cookie store.
std::optional<QNetworkCookie> engineCookie(const PobbiSessionCookie& session, const QUrl& site)
{
    // An address that yields no cookie is passed on as nullopt, so a test can tell a refusal from
    // a cookie with empty fields.
    const std::optional<webview::WebCookie> cookie = PacksSite::makeCookie(session, site, packsNow);
    if (!cookie)
        return std::nullopt;
    return webview::toNetworkCookie(*cookie);
}

TEST(PacksCookie, IsTheSitesHttpOnlyLaxSessionForSevenDaysAndSecureOnlyOverHttps)
{
    const PobbiSessionCookie session { QStringLiteral("pobbi_session"), QStringLiteral("s3cr3t") };
    const std::optional<QNetworkCookie> cookie = engineCookie(session, PacksSite::siteURL());
    ASSERT_TRUE(cookie);
    EXPECT_EQ(PacksSite::makeCookie(session, PacksSite::siteURL(), packsNow)->url, PacksSite::siteURL())
        << "the engine sets it from the site, for the site's host";
    EXPECT_EQ(cookie->name(), "pobbi_session");
    EXPECT_EQ(cookie->value(), "s3cr3t");
    EXPECT_EQ(cookie->domain(), QString()) << "host-only: no subdomain receives the session";
    EXPECT_EQ(cookie->path(), QStringLiteral("/"));
    // Seven days of 86400 seconds make 604800, counted from the instant given to makeCookie.
    EXPECT_EQ(cookie->expirationDate(), packsNow.addSecs(604800));
    EXPECT_TRUE(cookie->isHttpOnly());
    EXPECT_EQ(cookie->sameSitePolicy(), QNetworkCookie::SameSite::Lax);
    EXPECT_TRUE(cookie->isSecure());
    EXPECT_EQ(PacksSite::siteURL().scheme(), QStringLiteral("https"));
    EXPECT_EQ(PacksSite::siteURL().path(), QStringLiteral("/"));

    // Browsers do not send a Secure cookie over plain http, so the flag has to follow the scheme
    // of the site. The host-only and Lax limits stay the same for both schemes.
    const auto overHttp = engineCookie(session, QUrl(QStringLiteral("http://packs.example/")));
    ASSERT_TRUE(overHttp);
    EXPECT_FALSE(overHttp->isSecure());
    EXPECT_EQ(overHttp->domain(), QString());
    EXPECT_EQ(overHttp->sameSitePolicy(), QNetworkCookie::SameSite::Lax);
    EXPECT_FALSE(PacksSite::makeCookie(session, QUrl(QStringLiteral("file:///packs")), packsNow))
        << "an address without a host gives no cookie";
}

TEST(PacksCookie, TheEnginesCookieKeepsEverySameSitePolicyAndALifeOfTheSessionOnly)
{
    using SameSite = webview::WebCookie::SameSite;
    // `unset` and `none` must stay apart: Qt's Default leaves the attribute out of the cookie,
    // while None states it.
    const std::pair<SameSite, QNetworkCookie::SameSite> policies[] = {
        { SameSite::unset, QNetworkCookie::SameSite::Default },
        { SameSite::none, QNetworkCookie::SameSite::None },
        { SameSite::lax, QNetworkCookie::SameSite::Lax },
        { SameSite::strict, QNetworkCookie::SameSite::Strict },
    };
    for (const auto& [ours, engines] : policies) {
        // Expiry, secure and http-only are left at their defaults, and the checks below expect
        // these to come out as no expiry and both flags off.
        webview::WebCookie cookie { "n", "v", QStringLiteral("a.example"), QStringLiteral("/p") };
        cookie.sameSite = ours;
        const QNetworkCookie converted = webview::toNetworkCookie(cookie);
        EXPECT_EQ(converted.sameSitePolicy(), engines) << int(ours);
        EXPECT_TRUE(converted.isSessionCookie()) << "without an expiry it lasts as long as the session";
        EXPECT_FALSE(converted.isSecure());
        EXPECT_FALSE(converted.isHttpOnly());
        EXPECT_EQ(converted.path(), QStringLiteral("/p"));
    }
}

TEST(PacksNavigation, TheMainFrameStaysOnTheSiteAndOnlyClickedLinksToOtherHostsReachTheBrowser)
{
    const QUrl site(QStringLiteral("https://packs.example/"));
    // The two answers are separate: a link for the browser is refused in the view and also handed
    // on, while a refusal with `toBrowser` false simply drops the navigation. No row sets both to
    // true.
    struct Case
    {
        const char* url;
        NavigationKind kind;
        bool mainFrame;
        bool allow;
        bool toBrowser;
    };
    // In the main frame the whole host is compared but not the scheme, so an http link to
    // packs.example stays while shop.packs.example counts as elsewhere. One foreign page gives
    // three results: a click sends it to the browser, a redirect is dropped, and a subframe loads
    // it in place. A mailto link passes only when clicked, and an empty address is refused even
    // then.
    const Case cases[] = {
        { "https://packs.example/", NavigationKind::typed, true, true, false }, // the program's own load
        { "https://packs.example/pack/1", NavigationKind::linkClicked, true, true, false },
        { "http://packs.example/pack/1", NavigationKind::linkClicked, true, true, false },
        { "https://packs.example/pack/1", NavigationKind::formSubmitted, true, true, false },
        { "https://packs.example/signed-in", NavigationKind::redirect, true, true, false },
        { "https://packs.example/pack/1", NavigationKind::other, true, true, false }, // script-driven
        { "https://elsewhere.example/x", NavigationKind::linkClicked, true, false, true },
        { "https://shop.packs.example/x", NavigationKind::linkClicked, true, false, true }, // another host
        { "mailto:help@packs.example", NavigationKind::linkClicked, true, true, false }, // to the desktop
        // Leaving the site without the user's click.
        { "https://elsewhere.example/x", NavigationKind::formSubmitted, true, false, false },
        { "https://elsewhere.example/x", NavigationKind::redirect, true, false, false },
        { "https://elsewhere.example/x", NavigationKind::other, true, false, false },
        { "mailto:help@packs.example", NavigationKind::other, true, false, false },
        { "file:///etc/passwd", NavigationKind::redirect, true, false, false },
        { "", NavigationKind::linkClicked, true, false, false },
        // The site's own frames.
        { "https://elsewhere.example/x", NavigationKind::other, false, true, false },
        { "https://elsewhere.example/x", NavigationKind::linkClicked, false, true, false },
    };
    for (const Case& c : cases) {
        const QUrl url(QString::fromUtf8(c.url));
        const webview::NavigationDecision decision
            = PacksSite::decideNavigation({ url, c.kind, c.mainFrame }, site);
        EXPECT_EQ(decision.allow, c.allow) << c.url << " " << int(c.kind);
        // An empty QUrl stands for nothing to open, so this also catches a dropped navigation that
        // would still reach the browser.
        EXPECT_EQ(decision.openInBrowser, c.toBrowser ? url : QUrl()) << c.url << " " << int(c.kind);
    }
}

// A browsing session that remembers the cookie it was made with.
class RecordedSession final : public webview::WebSession
{
public:
    explicit RecordedSession(webview::WebCookie cookie)
        : cookie(std::move(cookie))
    { }
    webview::WebCookie cookie;
};

// Answers mints from a queue of outcomes; with `hold` set a mint waits for `release`.
class PacksSessionTest : public ::testing::Test
{
protected:
    QCoro::Task<PobbiSessionCookie> mint()
    {
        // The number is kept in a local before the wait, so two loads held together return value-1
        // and value-2. Reading `mints` after the gate opens would give both value-2, and the test
        // of overlapping loads could not tell which one won.
        const int call = ++mints;
        if (hold)
            co_await qCoro(&releases, &fakes::ExploreGate::opened);
        // Read after the wait, so the outcome is settled when the mint resumes and not when it is
        // called.
        if (fail)
            throw PobbiSessionError(*fail);
        co_return PobbiSessionCookie { QStringLiteral("pobbi_session"),
            QStringLiteral("value-%1").arg(call) };
    }

    // Starts a load without awaiting it and lets the event loop carry it on. With `hold` set it
    // would return while the mint is still waiting.
    void load()
    {
        auto task = model.load();
        test::processEvents();
    }

    int mints = 0;
    bool hold = false;
    std::optional<PobbiSessionError::Kind> fail;
    fakes::ExploreGate releases;
    ManualClock clock { packsNow };
    fakes::RecordingTracker analytics;
    // Declared after the gate, clock and tracker it works with, so they are built before it and
    // destroyed after it.
    PacksSessionViewModel model { [this] { return mint(); },
        [](const webview::WebCookie& cookie) { return std::make_shared<RecordedSession>(cookie); }, analytics,
        clock };

    QString cookieValue() const
    {
        // The cast gives null when the state has no session, so loading and failed states read as
        // an empty string.
        auto* session = dynamic_cast<RecordedSession*>(model.state().session.get());
        return session ? QString::fromUtf8(session->cookie.value) : QString();
    }
};

} // namespace

TEST_F(PacksSessionTest, StaysLoadingUntilAskedThenEndsReadyWithOneReadyEvent)
{
    EXPECT_EQ(model.state().kind, Kind::loading);
    EXPECT_EQ(mints, 0);
    load();
    EXPECT_EQ(model.state().kind, Kind::ready);
    EXPECT_EQ(cookieValue(), QStringLiteral("value-1"));
    EXPECT_EQ(analytics.events, QStringList { QStringLiteral("pobbi_packs_opened result=ready") });
}

TEST_F(PacksSessionTest, FailuresAreStatesWithTheirIdsAsAnalyticsFailureTexts)
{
    const std::pair<PobbiSessionError::Kind, const char*> cases[] = {
        { PobbiSessionError::Kind::notAuthenticated, "not-authenticated" },
        { PobbiSessionError::Kind::serverError, "server-error" },
    };
    for (const auto& [kind, id] : cases) {
        // One model and one tracker serve both cases. Without clearing, the second comparison
        // would also find the event of the first failure. The second pass shows as well that a
        // model which has failed can load again.
        analytics.events.clear();
        fail = kind;
        load();
        EXPECT_EQ(model.state().kind, Kind::failed);
        EXPECT_EQ(model.state().error, kind);
        EXPECT_FALSE(model.state().session);
        EXPECT_EQ(analytics.events,
            QStringList {
                QStringLiteral("pobbi_packs_opened failure=%1 result=failed").arg(QLatin1String(id)) });
    }
}

TEST_F(PacksSessionTest, EveryLoadMakesANewSessionWithItsOwnCookie)
{
    load();
    // Holding this pointer keeps the first session alive after the model moves on. The new session
    // therefore cannot reuse its address, which makes the inequality below meaningful, and its
    // cookie can still be read as value-1.
    const std::shared_ptr<webview::WebSession> first = model.state().session;
    load();
    EXPECT_NE(model.state().session, first);
    EXPECT_EQ(cookieValue(), QStringLiteral("value-2"));
    EXPECT_EQ(dynamic_cast<RecordedSession&>(*first).cookie.value, "value-1");
}

TEST_F(PacksSessionTest, ALaterLoadWinsOverOneStillRunning)
{
    hold = true;
    // Both mints are now waiting at the same gate as calls 1 and 2. Opening it frees them
    // together, and whichever finishes first, the state must come from call 2.
    auto first = model.load();
    auto second = model.load();
    test::processEvents();
    releases.open();
    test::processEvents();
    EXPECT_EQ(model.state().kind, Kind::ready);
    EXPECT_EQ(cookieValue(), QStringLiteral("value-2"));
    EXPECT_EQ(analytics.events.size(), 1) << "the dropped load reports nothing";
}

} // namespace tarnwick
