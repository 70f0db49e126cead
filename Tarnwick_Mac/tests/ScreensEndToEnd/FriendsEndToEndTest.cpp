// The friends screens through the real program.
#include "Tarnwick_Mac/Screens/App/TarnwickApp.h"
#include "Tarnwick_Mac/Screens/Friends/FriendsIds.h"
#include "Tarnwick_Mac/Social/FriendsPage.h"
#include "Tarnwick_Mac/tests/ScreensEndToEnd/EndToEndTest.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using FriendsEndToEnd = EndToEndTest;

TEST_F(FriendsEndToEnd, SignedOutThePageOffersSignInAndAnInviteAddressOpensTheAddFriendPopup)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    dismissSignInAtStart();
    openPage(friendsPageId);
    ASSERT_NE(waitFor(FriendsIds::signedOutCard), nullptr);
    EXPECT_NE(waitFor(FriendsIds::signInButton), nullptr);

    // What the single-instance hand-over passes on when the browser opens an invite address; an
    // invalid code waits in the form as it came.
    app().handleUrl(QUrl(QStringLiteral("tarnwick-mac://friend-invite?code=not-a-code")));
    QWidget* popup = waitFor(FriendsIds::addFriendPopup);
    ASSERT_NE(popup, nullptr);
    QWidget* field = waitFor(FriendsIds::addFriendField);
    ASSERT_NE(field, nullptr);
    auto* line = field->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("not-a-code"));
}

} // namespace
} // namespace tarnwick::test
