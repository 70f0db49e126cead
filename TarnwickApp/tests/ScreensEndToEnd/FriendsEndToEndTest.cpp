// The friends screens through the real program: signed out, signed in against a stand-in of the hosted
// backend, and an invite address handed over by a second start of the program.
#include "BackendClient/testing/BackendStandIn.h"
#include "Platform/Instance/LocalSocketInstanceChannel.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Screens/Account/AccountIds.h"
#include "TarnwickApp/Screens/App/TarnwickApp.h"
#include "TarnwickApp/Screens/Friends/FriendCardView.h"
#include "TarnwickApp/Screens/Friends/FriendsIds.h"
#include "TarnwickApp/Screens/Shell/MainWindow.h"
#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickApp/Social/FriendsPage.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickApp/tests/ScreensEndToEnd/SignedInEndToEndTest.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/Uuid.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using backend::testing::BackendStandIn;

using FriendsEndToEnd = EndToEndTest;

QLineEdit* addFriendLine(QWidget* field)
{
    return field ? field->findChild<QLineEdit*>() : nullptr;
}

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
    QLineEdit* line = addFriendLine(waitFor(FriendsIds::addFriendField));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("not-a-code"));
}

// Signed in against the backend stand-in: the page lists what the backend holds, and the user's
// answers reach it.
class SignedInFriendsEndToEnd : public SignedInEndToEndTest
{
protected:
    void SetUp() override
    {
        SignedInEndToEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The invite card on the page asks for the user's own code.
        standIn->allow("POST", QStringLiteral("/rest/v1/rpc/get_my_friend_invite_code"))
            .anyBody()
            .respond(200, QJsonValue(QStringLiteral("QWER2345")));
    }

    static QJsonObject friendRow(const QUuid& id, const QString& name)
    {
        QJsonObject person = SignedInStandIn::profile(id, name);
        person.insert(QStringLiteral("session_history"), QJsonArray());
        return { { QStringLiteral("friend"), person } };
    }
    static QJsonObject requestRow(const QUuid& id, const QString& name)
    {
        return { { QStringLiteral("sender"), SignedInStandIn::profile(id, name) } };
    }

    void expectFriendsAndRequests(const QJsonArray& friends, const QJsonArray& requests)
    {
        signedIn().expectFriends().respond(200, friends);
        signedIn().expectFriendRequests().respond(200, requests);
    }

    // The names on the friend cards the page shows, in their order.
    QStringList cardNames() const
    {
        QStringList names;
        for (FriendCardView* card : window().findChildren<FriendCardView*>()) {
            if (card->isVisible() && card->isEnabled())
                names << card->friendRecord().username;
        }
        return names;
    }
    FriendCardView* card(const QString& name) const
    {
        for (FriendCardView* card : window().findChildren<FriendCardView*>()) {
            if (card->isVisible() && card->friendRecord().username == name)
                return card;
        }
        return nullptr;
    }

    const QUuid adaId = QUuid::createUuid();
    const QUuid beaId = QUuid::createUuid();
};

TEST_F(SignedInFriendsEndToEnd, AcceptingARequestMovesItToTheListAndARemovedFriendStaysGoneAfterARestart)
{
    const QString ada = QStringLiteral("ada_<b>lovelace</b>");
    const QString bea = QStringLiteral("bea");
    expectSignIn({ friendRow(adaId, ada) }, { requestRow(beaId, bea) });
    startApp();
    signIn();
    if (HasFatalFailure())
        return;

    openPage(friendsPageId);
    EXPECT_TRUE(waitUntil([&] { return cardNames() == QStringList { ada }; }))
        << qPrintable(cardNames().join(u','));
    auto* requestName = waitFor<ThemedLabel>(FriendsIds::requestName);
    ASSERT_NE(requestName, nullptr);
    EXPECT_EQ(requestName->fullText(), bea);
    // The user's own code on the invite card, as the backend gave it.
    EXPECT_TRUE(waitUntil([&] {
        QWidget* row = find(FriendsIds::inviteCardCodeRow);
        auto* code = row ? row->findChild<ThemedLabel*>(ComponentIds::rowSubtitle) : nullptr;
        return code && code->fullText() == QStringLiteral("QWER2345");
    }));

    // Accepting: the backend is told, then the list comes again with the new friend and no request.
    standIn->expect("POST", QStringLiteral("/rest/v1/rpc/accept_friend_request"))
        .json(QJsonObject { { QStringLiteral("p_sender"), uuidString(beaId) } })
        .respondRaw(204, {});
    expectFriendsAndRequests({ friendRow(adaId, ada), friendRow(beaId, bea) }, {});
    click(waitFor(FriendsIds::acceptButton));
    EXPECT_TRUE(waitUntil([&] {
        return cardNames() == QStringList { ada, bea };
    })) << qPrintable(cardNames().join(u','));
    EXPECT_NE(waitFor(FriendsIds::requestsEmpty), nullptr);

    // Removing asks first; only the confirmation reaches the backend.
    click(card(ada));
    auto* name = waitFor<ThemedLabel>(FriendsIds::detailName);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->fullText(), ada);
    click(waitFor(FriendsIds::detailRemove));
    ASSERT_NE(waitFor(ComponentIds::popupConfirm), nullptr);
    EXPECT_EQ(standIn->pendingExpectations(), 0);
    standIn->expect("POST", QStringLiteral("/rest/v1/rpc/remove_friend"))
        .json(QJsonObject { { QStringLiteral("p_friend"), uuidString(adaId) } })
        .respondRaw(204, {});
    click(find(ComponentIds::popupConfirm));
    EXPECT_TRUE(waitUntil([&] { return cardNames() == QStringList { bea }; }))
        << qPrintable(cardNames().join(u','));
    EXPECT_TRUE(waitUntil([&] { return standIn->pendingExpectations() == 0; }));

    // After a restart the backend no longer lists the removed friend, and neither does the page.
    stopApp();
    expectSignIn({ friendRow(beaId, bea) }, {});
    startApp();
    signIn();
    if (HasFatalFailure())
        return;
    openPage(friendsPageId);
    EXPECT_TRUE(waitUntil([&] { return cardNames() == QStringList { bea }; }))
        << qPrintable(cardNames().join(u','));
}

TEST_F(SignedInFriendsEndToEnd, AnInviteAddressGivenToASecondStartOpensTheAddFriendPopupWithItsCode)
{
    expectSignIn({}, {});
    startApp();
    signIn();
    if (HasFatalFailure())
        return;
    const auto channel = holdHandOver();
    ASSERT_TRUE(channel);

    // The popup looks the code up as soon as it opens: the preview names whose code it is.
    standIn->expect("POST", QStringLiteral("/rest/v1/rpc/friend_invite_preview"))
        .json(QJsonObject { { QStringLiteral("p_code"), QStringLiteral("ABCD2345") } })
        .respond(200,
            QJsonArray { QJsonObject { { QStringLiteral("id"), uuidString(adaId) },
                { QStringLiteral("username"), QStringLiteral("ada") },
                { QStringLiteral("avatar"), QString() },
                { QStringLiteral("status"), QStringLiteral("none") } } });

    QProcess second;
    startSecond(second, QStringLiteral("tarnwick-mac://friend-invite?code=abcd2345"));
    if (HasFatalFailure())
        return;
    EXPECT_NE(waitFor(FriendsIds::addFriendPopup), nullptr);
    auto* name = waitFor<ThemedLabel>(FriendsIds::addFriendName);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->fullText(), QStringLiteral("ada"));
    expectHandedOverAndEnded(second);
}

} // namespace
} // namespace tarnwick::test
