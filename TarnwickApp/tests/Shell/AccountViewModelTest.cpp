/*
 * Drives an AccountViewModel through a fake account source and a fake navigation. A snapshot set
 * on the source shows up in the model's state and its stateChanged signal, while a button press
 * comes out as a named call in the navigation's list. The settings page also reports back: the
 * navigation says whether it is shown, and the model turns that into the gear's selection.
 */
#include "TarnwickApp/Shell/AccountViewModel.h"

#include "TarnwickApp/testing/FakeAccountSource.h"
#include "TarnwickApp/testing/FakeAccountTileNavigation.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct AccountTile : ::testing::Test
{
    FakeAccountSource account;
    FakeAccountTileNavigation navigation;
    // Declared last because it is built from the two fakes above, and members are initialised in
    // the order of declaration.
    AccountViewModel model { account, navigation };
};

TEST_F(AccountTile, TheAccountButtonFollowsTheSignInState)
{
    struct Case
    {
        AccountSnapshot account;
        QStringList calls;
    };
    const std::vector<Case> cases {
        { AccountSnapshot::loading(), {} },
        { AccountSnapshot::signedOut(), { QStringLiteral("signIn") } },
        { AccountSnapshot::signedIn(QStringLiteral("robin"), QStringLiteral("a.png")),
            { QStringLiteral("accountSettings") } },
        // Local only: there is nothing to sign in to.
        { AccountSnapshot::unavailable(), {} },
    };
    for (const Case& c : cases) {
        navigation.calls.clear();
        account.set(c.account);
        EXPECT_EQ(model.state().account, c.account);
        model.openAccount();
        EXPECT_EQ(navigation.calls, c.calls) << int(c.account.status);
        navigation.setSettingsPageShown(false);
    }
}

TEST_F(AccountTile, SignInAndSignOutReachTheStateOnceEach)
{
    QSignalSpy spy(&model, &AccountViewModel::stateChanged);
    account.set(AccountSnapshot::signedOut());
    account.set(AccountSnapshot::signedOut()); // no change
    account.set(AccountSnapshot::signedIn(QStringLiteral("robin"), {}));
    account.set(AccountSnapshot::signedOut());
    // Four sets give three signals, as the repeated signed-out snapshot is silent. Index 1 is
    // therefore the sign-in, and robin can still be read from that signal's own state after the
    // sign-out.
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(1).at(0).value<AccountViewModel::State>().account.username, QStringLiteral("robin"));
    EXPECT_EQ(model.state().account.status, AccountSnapshot::Status::signedOut);
}

TEST_F(AccountTile, TheGearShowsTheSettingsPageAndIsSelectedWhileItIsShown)
{
    QSignalSpy spy(&model, &AccountViewModel::stateChanged);
    EXPECT_FALSE(model.state().isSettingsSelected);
    model.openSettings();
    EXPECT_EQ(navigation.calls, QStringList { QStringLiteral("settings") });
    EXPECT_TRUE(model.state().isSettingsSelected);
    navigation.setSettingsPageShown(false);
    EXPECT_FALSE(model.state().isSettingsSelected);
    // One for the page opening, one for it going away.
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(AccountTile, TheAppleEmailIsThatOfTheSignedInAccountOnly)
{
    EXPECT_EQ(model.appleEmail(), std::nullopt);
    account.set(AccountSnapshot::signedIn(QStringLiteral("robin"), {}));
    // An account signed in without an address gives nullopt, not an empty string.
    EXPECT_EQ(model.appleEmail(), std::nullopt);
    account.set(AccountSnapshot::signedIn(QStringLiteral("robin"), {}, QStringLiteral("r@example.org")));
    EXPECT_EQ(model.appleEmail(), QStringLiteral("r@example.org"));
    account.set(AccountSnapshot::signedOut());
    EXPECT_EQ(model.appleEmail(), std::nullopt);
}

} // namespace
} // namespace tarnwick
