// The lockers screens through the real program.
#include "Tarnwick_Mac/Screens/App/TarnwickApp.h"
#include "Tarnwick_Mac/Screens/Lockers/LockersIds.h"
#include "Tarnwick_Mac/Social/LockersPage.h"
#include "Tarnwick_Mac/tests/ScreensEndToEnd/EndToEndTest.h"

#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using LockersEndToEnd = EndToEndTest;

TEST_F(LockersEndToEnd, SignedOutThePageOffersSignInAndAJoinAddressOpensTheJoinPopupOnItsCode)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    dismissSignInAtStart();
    openPage(lockersPageId);
    ASSERT_NE(waitFor(LockersIds::signedOutCard), nullptr);
    EXPECT_NE(waitFor(LockersIds::signInButton), nullptr);

    // What the single-instance hand-over passes on when the browser opens a locker-invite address: a
    // valid code goes straight to its lookup, past the entry form.
    app().handleUrl(QUrl(QStringLiteral("tarnwick-mac://locker-invite?code=k7m2pqrs")));
    ASSERT_NE(waitFor(LockersIds::joinPopup), nullptr);
    // Nothing answers at the backend's address: the lookup ends on its failure, with another code offered.
    EXPECT_NE(waitFor(LockersIds::joinTryAnother), nullptr);
    EXPECT_EQ(find(LockersIds::joinField), nullptr);
}

} // namespace
} // namespace tarnwick::test
