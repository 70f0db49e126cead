/*
 * Tests the account tile with its name, avatar and settings gear. A fake account source feeds
 * snapshots through the view model into the view, and clicks travel back through the model to a
 * fake navigation that records them as strings. Apart from the long-name test, which needs a
 * layout pass, the checks follow account.set() directly, so the view has to update within that
 * call.
 */
#include "BackendClient/NetworkHttpTransport.h"
#include "BackendClient/RemoteImageLoader.h"
#include "TarnwickApp/Screens/Shell/AccountButtonView.h"
#include "TarnwickApp/Screens/Shell/AccountTileButton.h"
#include "TarnwickApp/Screens/Shell/ProfilePictureImageView.h"
#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickApp/testing/FakeAccountSource.h"
#include "TarnwickApp/testing/FakeAccountTileNavigation.h"
#include "TarnwickCore/AvatarURLProvider.h"
#include "TarnwickDesign/Components/AvatarURLEnvironment.h"
#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Builds a predictable local address from the path and size: robin.png at 256 ends in
// avatars/robin.png?size=256. An empty path gives no address, which is how an account without a
// picture is represented.
class Avatars final : public AvatarURLProvider
{
public:
    std::optional<QUrl> avatarURL(const QString& path, int size) const override
    {
        if (path.isEmpty())
            return std::nullopt;
        return QUrl(QStringLiteral("http://127.0.0.1:9/avatars/%1?size=%2").arg(path).arg(size));
    }
};

struct AccountTileView : ::testing::Test
{
    backend::NetworkHttpTransport network;
    QTemporaryDir cache;
    RemoteImageLoader images { network, { cache.path() } };
    FakeAccountSource account { AccountSnapshot::signedOut() };
    FakeAccountTileNavigation navigation;
    AccountViewModel model { account, navigation };
    Avatars avatars;
    // Declared after the model, the loader and the avatar provider, so it is destroyed before
    // them. The view inside it is a child of the window and goes with it; the view pointer below
    // owns nothing.
    QWidget window;
    AccountButtonView* view = nullptr;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        view = new AccountButtonView(model, images, &window);
        layout->addWidget(view);
        window.resize(240, 80);
        // isVisible() is false for a widget whose window is not shown, so the avatar checks depend
        // on this.
        window.show();
    }
    ThemedLabel* name() const { return view->findChild<ThemedLabel*>(ShellIds::accountName); }
    AccountTileButton* button(const QString& id) const { return view->findChild<AccountTileButton*>(id); }
    ProfilePictureImageView* avatar() const
    {
        return view->findChild<ProfilePictureImageView*>(ShellIds::accountAvatar);
    }
};

TEST_F(AccountTileView, SignedOutShowsSignInAndOpensTheSignInPopup)
{
    EXPECT_EQ(name()->fullText(), QStringLiteral("Sign in"));
    // The avatar widget has to exist while signed out and merely be hidden, since the lookup is
    // used without a null check.
    EXPECT_FALSE(avatar()->isVisible());
    QTest::mouseClick(button(ShellIds::accountButton), Qt::LeftButton);
    EXPECT_EQ(navigation.calls, QStringList { QStringLiteral("signIn") });
}

TEST_F(AccountTileView, WhileLoadingTheAccountButtonWaits)
{
    account.set(AccountSnapshot::loading());
    EXPECT_EQ(name()->fullText(), QStringLiteral("Loading..."));
    EXPECT_FALSE(button(ShellIds::accountButton)->isEnabled());
    // The click is still sent to the disabled button; the empty list of calls shows that it
    // started nothing.
    QTest::mouseClick(button(ShellIds::accountButton), Qt::LeftButton);
    EXPECT_TRUE(navigation.calls.isEmpty());
}

TEST_F(AccountTileView, SignedInShowsTheNameVerbatimAndOpensTheAccountSection)
{
    // The name carries markup and a placeholder, so the check would fail if the text were cleaned
    // up or filled in on its way to the label.
    account.set(AccountSnapshot::signedIn(QStringLiteral("<b>robin</b> %1"), {}));
    EXPECT_EQ(name()->fullText(), QStringLiteral("<b>robin</b> %1"));
    EXPECT_EQ(name()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(avatar()->isVisible());
    // No provider in the window: the mascot.
    EXPECT_FALSE(avatar()->showsRemoteImage());
    QTest::mouseClick(button(ShellIds::accountButton), Qt::LeftButton);
    EXPECT_EQ(navigation.calls, QStringList { QStringLiteral("accountSettings") });
}

TEST_F(AccountTileView, TheAvatarComesFromTheWindowsProviderUnlessItsPathIsEmpty)
{
    AvatarURLEnvironment::set(&window, &avatars);
    account.set(AccountSnapshot::signedIn(QStringLiteral("robin"), QStringLiteral("robin.png")));
    // Must hold before the next line, whose unchecked cast is valid only while the shown widget is
    // the remote image.
    ASSERT_TRUE(avatar()->showsRemoteImage());
    EXPECT_EQ(static_cast<ExternalImage*>(avatar()->shownWidget())->url(),
        QUrl(QStringLiteral("http://127.0.0.1:9/avatars/robin.png?size=256")));
    // Same user and same provider, but an empty path: the provider returns nothing and the tile
    // has to drop the remote image it was showing.
    account.set(AccountSnapshot::signedIn(QStringLiteral("robin"), {}));
    EXPECT_FALSE(avatar()->showsRemoteImage());
}

TEST_F(AccountTileView, TheGearIsSelectedWhileTheSettingsPageIsShown)
{
    auto* gear = button(ShellIds::settingsButton);
    // Fetches the effect anew at each call, so both readings are current. It relies on the gear
    // having a child widget that carries an opacity effect.
    auto opacity = [&] {
        return static_cast<QGraphicsOpacityEffect*>(gear->findChild<QWidget*>()->graphicsEffect())->opacity();
    };
    EXPECT_FALSE(gear->isSelected());
    EXPECT_DOUBLE_EQ(opacity(), 0.86);
    EXPECT_EQ(gear->toolTip(), QStringLiteral("Settings"));
    QTest::mouseClick(gear, Qt::LeftButton);
    EXPECT_EQ(navigation.calls, QStringList { QStringLiteral("settings") });
    EXPECT_TRUE(gear->isSelected());
    EXPECT_DOUBLE_EQ(opacity(), 1.0);
    // The account button is never drawn as selected, and has no fill at rest.
    EXPECT_EQ(button(ShellIds::accountButton)->fillColour().alpha(), 0);
    EXPECT_GT(gear->fillColour().alpha(), 0);
}

TEST_F(AccountTileView, ALongNameStaysOnOneLineAndTheGearKeepsItsSize)
{
    // Measured before the long name arrives, so that the last check can show the name took no room
    // from the gear.
    const QSize gear = button(ShellIds::settingsButton)->size();
    account.set(AccountSnapshot::signedIn(QString(80, QLatin1Char('m')), {}));
    QApplication::processEvents();
    EXPECT_TRUE(name()->isElided());
    // The limit is one pixel short of two lines. With a font 16 pixels high that is 31: one line
    // with some padding passes, a second line at 32 does not.
    EXPECT_LE(name()->height(), name()->fontMetrics().height() * 2 - 1);
    EXPECT_EQ(button(ShellIds::settingsButton)->size(), gear);
}

} // namespace
} // namespace tarnwick
