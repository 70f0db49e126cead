/*
 * Takes a page model made by the factory through signed out, signed in and signed out again, with
 * no view involved. The factory gets the repository, account service, tracker, clock and view
 * manager; the session model it makes first is then handed to the page model. After that only the
 * account changes, and the page state and the repository's mint count show whether the wiring
 * carried the change through.
 */
#include "TarnwickApp/Packs/PacksViewModelFactory.h"

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Packs/PacksPageViewModel.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeAccountScreens.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickExplore/PobbiRepository.h"
#include "TestSupport/TestSupport.h"
#include "WebViewPlugin/testing/FakeWebEngine.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using Shown = PacksPageViewModel::Shown;

class CountingPobbi final : public PobbiRepository
{
public:
    QCoro::Task<PobbiSessionCookie> mintSession() override
    {
        ++mints;
        co_return PobbiSessionCookie { QStringLiteral("pobbi_session"), QStringLiteral("v%1").arg(mints) };
    }
    int mints = 0;
};

} // namespace

// The page model the factory makes follows the account by itself: the route no longer wires the sign-in.
TEST(PacksViewModelFactory, ThePageFollowsTheAccountAndMintsThroughTheRepository)
{
    ManualClock clock { QDateTime(QDate(2026, 12, 17), QTime(3, 0), Qt::UTC) };
    ManualTimerFactory timers;
    fakes::AuthServiceRig account { clock, timers };
    fakes::RecordingTracker analytics;
    ViewManager views { nullptr, timers };
    CountingPobbi repository;
    webview::fakes::FakeWebEngine engine;
    const PacksViewModelFactory factory(repository, *account.service, analytics, clock, views);

    // The lambda holds the engine by reference, so the engine is declared earlier and outlives the
    // session model.
    const auto session = factory.makePacksSessionViewModel(
        [&engine](const webview::WebCookie& cookie) { return engine.makeSession(cookie); });
    const auto page = factory.makePacksPageViewModel(*session);
    // There is no page view in this test, so the shown flag is set by hand.
    page->setShown(true);
    test::processEvents();
    EXPECT_EQ(page->state().shown, Shown::signedOut);
    EXPECT_EQ(repository.mints, 0);

    // Nothing passes this change to the page model directly; the count going from 0 to 1 shows
    // that it reached the repository through the account service.
    account.signInAs(fakes::aliceId);
    test::processEvents();
    EXPECT_EQ(repository.mints, 1);
    EXPECT_EQ(page->state().shown, Shown::ready);
    EXPECT_NE(page->state().session, nullptr);

    test::run(account.service->signOut());
    test::processEvents();
    EXPECT_EQ(page->state().shown, Shown::signedOut);
}

} // namespace tarnwick
