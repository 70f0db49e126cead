/*
 * Exercises the packs page from its pure choice of state up to the widgets on screen. The fixture
 * joins a real session view model, page view model and page view to a fake web engine, browser
 * opener, clock and tracker. Signing in leads to a mint, the minted cookie becomes a fake session,
 * and the page opens a web surface over that session. The tests read the result from the mint
 * count, the engine's surfaces and the visibility of named widgets, after processEvents has let
 * pending work run.
 */
#include "Platform/testing/FakeUrlOpener.h"
#include "TarnwickApp/Packs/PacksPageViewModel.h"
#include "TarnwickApp/Packs/PacksSession.h"
#include "TarnwickApp/Screens/Packs/PacksIds.h"
#include "TarnwickApp/Screens/Packs/PacksPageView.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeAccountScreens.h"
#include "TarnwickApp/testing/FakeExploreRepository.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TestSupport/TestSupport.h"
#include "WebViewPlugin/testing/FakeWebEngine.h"

#include <QAbstractButton>
#include <QCoroSignal>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using Shown = PacksPageViewModel::Shown;
using SessionKind = PacksSessionViewModel::State::Kind;

TEST(PacksPageState, SignedOutWinsOverAnySessionAndFailuresShowTheirMessage)
{
    const auto session = std::make_shared<webview::fakes::FakeWebSession>(webview::WebCookie());
    // A default-built state counts as loading: the signed-in check below expects Shown::loading
    // from it.
    const PacksSessionViewModel::State loading;
    const PacksSessionViewModel::State ready { SessionKind::ready, session, std::nullopt };
    const PacksSessionViewModel::State signedOutFailure { SessionKind::failed, nullptr,
        PobbiSessionError::Kind::notAuthenticated };
    const PacksSessionViewModel::State serverFailure { SessionKind::failed, nullptr,
        PobbiSessionError::Kind::serverError };
    // One state of each kind is tried, so even a ready state with a live session gives signedOut
    // while the flag is false.
    for (const auto* state : { &loading, &ready, &signedOutFailure })
        EXPECT_EQ(PacksPageViewModel::stateFor(false, *state).shown, Shown::signedOut);
    EXPECT_EQ(PacksPageViewModel::stateFor(true, loading).shown, Shown::loading);
    EXPECT_EQ(PacksPageViewModel::stateFor(true, ready).shown, Shown::ready);
    EXPECT_EQ(PacksPageViewModel::stateFor(true, ready).session, session);
    // The flag is true here although the mint was refused as not authenticated, so the text comes
    // from the error kind and not from the flag.
    EXPECT_EQ(PacksPageViewModel::stateFor(true, signedOutFailure).errorMessage,
        QStringLiteral("You need to be signed in to open Pobbi."));
    EXPECT_EQ(PacksPageViewModel::stateFor(true, serverFailure).errorMessage,
        QStringLiteral("Something went wrong while opening Pobbi."));
}

class PacksPageTest : public ::testing::Test
{
protected:
    // The count rises before any wait or failure, so a failed attempt uses up a number too: one
    // failure and then a success gives a count of 2 and the value "v2". `hold` is read once at the
    // start, `failing` only after the wait.
    QCoro::Task<PobbiSessionCookie> mint()
    {
        ++mints;
        if (hold)
            co_await qCoro(&releases, &fakes::ExploreGate::opened);
        if (failing)
            throw PobbiSessionError::serverError();
        co_return PobbiSessionCookie { QStringLiteral("pobbi_session"), QStringLiteral("v%1").arg(mints) };
    }

    // Assigning `model` destroys the previous one, on which an existing page is built. A test that
    // calls this twice must therefore reset `page` before the second call.
    void show(bool signedIn)
    {
        model = std::make_unique<PacksPageViewModel>(session, signedIn, views);
        page = std::make_unique<PacksPageView>(
            *model, [this] { return &engine; }, opener);
        page->resize(760, 600);
        page->show();
        test::processEvents();
    }

    bool visible(const QString& name) const
    {
        // isVisibleTo asks about visibility relative to the page, so the state of the page's own
        // window does not matter. A name that is not found counts as not visible.
        auto* widget = page->findChild<QWidget*>(name);
        return widget && widget->isVisibleTo(page.get());
    }

    int mints = 0;
    bool failing = false;
    bool hold = false;
    fakes::ExploreGate releases;
    ManualClock clock { QDateTime(QDate(2026, 12, 17), QTime(3, 0), Qt::UTC) };
    fakes::RecordingTracker analytics;
    webview::fakes::FakeWebEngine engine;
    // Lives as long as the fixture while show() replaces `model` and `page`, so a session loaded
    // for one page is still held here when the next page is made.
    PacksSessionViewModel session { [this] { return mint(); },
        [this](const webview::WebCookie& cookie) { return engine.makeSession(cookie); }, analytics, clock };
    ManualTimerFactory timers;
    ViewManager views { nullptr, timers };
    platform::testing::FakeUrlOpener opener;
    // Declared after everything they are built on, with `page` last, so that the page is destroyed
    // first, then its model, then the rest.
    std::unique_ptr<PacksPageViewModel> model;
    std::unique_ptr<PacksPageView> page;
};

} // namespace

TEST_F(PacksPageTest, SignedOutShowsTheCardAndMintsNothingUntilSomeoneSignsIn)
{
    show(false);
    EXPECT_TRUE(visible(PacksIds::signedOut));
    EXPECT_EQ(mints, 0);
    EXPECT_TRUE(engine.surfaces.empty());

    // Only the flag changes and the test never calls load, so the page model has to start the one
    // expected mint itself.
    model->setSignedIn(true);
    test::processEvents();
    EXPECT_EQ(mints, 1);
    EXPECT_TRUE(visible(PacksIds::webView));
}

TEST_F(PacksPageTest, TheSiteOpensInAViewOverTheSessionWhoseLinksAndWindowsLeaveForTheBrowser)
{
    show(true);
    webview::fakes::FakeWebSurface* view = engine.last();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->loadedUrls, std::vector<QUrl> { PacksSite::siteURL() });
    EXPECT_EQ(view->lastTimeout, 60);
    auto* held = dynamic_cast<webview::fakes::FakeWebSession*>(view->options.session.get());
    ASSERT_TRUE(held);
    EXPECT_EQ(held->cookie.value, "v1");

    const QUrl away(QStringLiteral("https://elsewhere.example/"));
    EXPECT_FALSE(view->handlers.decideNavigation({ away, webview::NavigationKind::linkClicked, true }).allow);
    const QUrl ownPage = PacksSite::siteURL().resolved(QUrl(QStringLiteral("pack/2")));
    // A request for a new window goes to the browser even for one of the site's own pages, whereas
    // a plain click on such a page would stay in the view.
    view->handlers.newWindowRequested(ownPage);
    EXPECT_EQ(opener.opened, (QList<QUrl> { away, ownPage }));

    // Signing out hides the view at once; signing in again mints a new session in a new view.
    model->setSignedIn(false);
    test::processEvents();
    EXPECT_TRUE(visible(PacksIds::signedOut));
    model->setSignedIn(true);
    test::processEvents();
    // The count includes the view from before the sign-out, so 2 means one new view.
    ASSERT_EQ(engine.surfaces.size(), 2u);
    EXPECT_EQ(
        dynamic_cast<webview::fakes::FakeWebSession&>(*engine.last()->options.session).cookie.value, "v2");
}

TEST_F(PacksPageTest, ASessionLeftFromAnEarlierShowingIsNeverShownAgain)
{
    show(true);
    ASSERT_EQ(engine.surfaces.size(), 1u);
    // The page is made anew each time it shows; until its own mint ends it shows the spinner.
    page.reset();
    // Must be set before show(), because the mint reads it as it starts.
    hold = true;
    show(true);
    EXPECT_TRUE(visible(PacksIds::loading));
    EXPECT_EQ(engine.surfaces.size(), 1u) << "no view over the old session";
    // Clearing the flag does not free the mint already waiting; the gate's signal does that on the
    // next line.
    hold = false;
    releases.open();
    test::processEvents();
    ASSERT_EQ(engine.surfaces.size(), 2u);
    EXPECT_EQ(
        dynamic_cast<webview::fakes::FakeWebSession&>(*engine.last()->options.session).cookie.value, "v2");
}

TEST_F(PacksPageTest, AFailureShowsItsMessageAndTryAgainMintsAgain)
{
    failing = true;
    show(true);
    EXPECT_TRUE(visible(PacksIds::error));
    EXPECT_EQ(page->findChild<ThemedLabel*>(PacksIds::errorMessage)->fullText(),
        QStringLiteral("Something went wrong while opening Pobbi."));
    // Cleared before the click so that the second mint succeeds; the failed one already counted as
    // 1, hence 2 below.
    failing = false;
    page->findChild<QAbstractButton*>(PacksIds::retry)->click();
    test::processEvents();
    EXPECT_EQ(mints, 2);
    EXPECT_TRUE(visible(PacksIds::webView));
}

} // namespace tarnwick
