// The friends screens through the real program: signed out, signed in against a stand-in of the hosted
// backend, and an invite address handed over by a second start of the program.
#include "BackendClient/testing/BackendStandIn.h"
#include "Platform/Instance/LocalSocketInstanceChannel.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/Uuid.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "Tarnwick_Mac/Account/AuthService.h"
#include "Tarnwick_Mac/Composition/DependencyContainer.h"
#include "Tarnwick_Mac/Screens/Account/AccountIds.h"
#include "Tarnwick_Mac/Screens/App/TarnwickApp.h"
#include "Tarnwick_Mac/Screens/Friends/FriendCardView.h"
#include "Tarnwick_Mac/Screens/Friends/FriendsIds.h"
#include "Tarnwick_Mac/Screens/Shell/MainWindow.h"
#include "Tarnwick_Mac/Screens/Shell/ShellIds.h"
#include "Tarnwick_Mac/Social/FriendsPage.h"
#include "Tarnwick_Mac/tests/ScreensEndToEnd/EndToEndTest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using backend::testing::BackendStandIn;

using FriendsEndToEnd = EndToEndTest;

// Passes a null field on as null, so the result of waitFor can go straight in and one assertion at
// the caller covers both a missing field and a missing line edit.
QLineEdit* addFriendLine(QWidget* field)
{
    return field ? field->findChild<QLineEdit*>() : nullptr;
}

// Runs without any account: the page must offer the sign-in, and an invite address must still open
// its popup with the code filled in.
TEST_F(FriendsEndToEnd, SignedOutThePageOffersSignInAndAnInviteAddressOpensTheAddFriendPopup)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    // The sign-in offered at start is put away first, so that the popup awaited further down is
    // the one the address opens.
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
class SignedInFriendsEndToEnd : public EndToEndTest
{
protected:
    // Prepares the backend only; each test starts the program itself, once its own expectations
    // are in place.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        // A skip or fatal failure in the base's SetUp only leaves that function, so it has to be
        // asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        standIn = std::make_unique<BackendStandIn>();
        // The address and key must be set before startApp, which the tests call after this.
        backendUrl = standIn->url();
        backendKey = QString::fromLatin1(BackendStandIn::key);
        // These calls are allowed rather than expected: they accompany a signed-in program, and
        // the tests do not wait for them one by one as they do for the expected ones.
        standIn->allow("POST", QStringLiteral("/rest/v1/rpc/log_analytics_events"))
            .anyBody()
            .respondRaw(204, {});
        standIn->allow("POST", QStringLiteral("/rest/v1/rpc/set_signup_platform"))
            .anyBody()
            .respondRaw(204, {});
        standIn->allow("PUT", QStringLiteral("/auth/v1/user"))
            .anyBody()
            .respond(200, QJsonObject { { QStringLiteral("id"), uuidString(userId) } });
        // The invite card on the page asks for the user's own code.
        standIn->allow("POST", QStringLiteral("/rest/v1/rpc/get_my_friend_invite_code"))
            .anyBody()
            .respond(200, QJsonValue(QStringLiteral("QWER2345")));
    }

    void TearDown() override
    {
        // The program first: a request it still has open must not outlive the stand-in's checks.
        stopApp();
        // TearDown also runs after a SetUp that was skipped or failed. The pointer is then still
        // null, and resetting it does nothing.
        standIn.reset();
        EndToEndTest::TearDown();
    }

    // The three fields the queries below select from a profile. Friend rows, request rows and the
    // user's own profile are all built on it, so a field added to those selects belongs here too.
    static QJsonObject profile(const QUuid& id, const QString& name)
    {
        return { { QStringLiteral("id"), uuidString(id) }, { QStringLiteral("username"), name },
            { QStringLiteral("avatar"), QString() } };
    }
    // Nests the person under "friend", the alias the friendships query gives the joined profile,
    // with an empty session history because that query selects one as well.
    static QJsonObject friendRow(const QUuid& id, const QString& name)
    {
        QJsonObject person = profile(id, name);
        person.insert(QStringLiteral("session_history"), QJsonArray());
        return { { QStringLiteral("friend"), person } };
    }
    // The same nesting under "sender", the alias in the friend requests query, which asks for no
    // session history.
    static QJsonObject requestRow(const QUuid& id, const QString& name)
    {
        return { { QStringLiteral("sender"), profile(id, name) } };
    }

    // Registers one load of the page's data: a request for the friends and one for the incoming
    // requests. It is needed at each sign-in and again after accepting, when the program fetches
    // both lists anew.
    void expectFriendsAndRequests(const QJsonArray& friends, const QJsonArray& requests)
    {
        const QString user = uuidString(userId);
        // The query is spelled out in full, so a change to the columns, the join or the order the
        // program asks for must be made here as well. The order and limit apply to the nested
        // history: the five latest sessions of each friend, not five friends.
        standIn->expect("GET", QStringLiteral("/rest/v1/friendships"))
            .query({ { QStringLiteral("select"),
                         QStringLiteral(
                             "friend:profiles!friendships_friend_id_fkey(id,username,avatar,"
                             "session_history:session_history!session_history_user_id_fkey(start_time,"
                             "end_time,goal_minutes,item_category_id,activity_category_id,session_type,"
                             "key_app_count,key_block_type))") },
                { QStringLiteral("user_id"), QStringLiteral("eq.") + user },
                { QStringLiteral("friend.session_history.order"),
                    QStringLiteral("start_time.desc.nullslast") },
                { QStringLiteral("friend.session_history.limit"), QStringLiteral("5") } })
            .respond(200, friends);
        // Filtering on recipient_id limits the list to requests sent to the user, newest first.
        standIn->expect("GET", QStringLiteral("/rest/v1/friend_requests"))
            .query(
                { { QStringLiteral("select"),
                      QStringLiteral("sender:profiles!friend_requests_sender_id_fkey(id,username,avatar)") },
                    { QStringLiteral("recipient_id"), QStringLiteral("eq.") + user },
                    { QStringLiteral("order"), QStringLiteral("created_at.desc.nullslast") } })
            .respond(200, requests);
    }

    // A password sign-in and what the signed-in start-up then loads, friends and requests as given.
    void expectSignIn(const QJsonArray& friends, const QJsonArray& requests)
    {
        const QString user = uuidString(userId);
        // The session is good for 3600 seconds from now, so it does not run out during the test;
        // no expectation here covers renewing it.
        standIn->expect("POST", QStringLiteral("/auth/v1/token"))
            .query({ { QStringLiteral("grant_type"), QStringLiteral("password") } })
            .anyBody()
            .respond(200,
                backend::testing::sessionReply(userId, QStringLiteral("access-1"),
                    QStringLiteral("refresh-1"), QDateTime::currentDateTimeUtc().addSecs(3600)));
        standIn->expect("GET", QStringLiteral("/rest/v1/profiles"))
            .query({ { QStringLiteral("id"), QStringLiteral("eq.") + user },
                { QStringLiteral("select"), QStringLiteral("*") } })
            .respond(200, [&] {
                // The lambda is called on the spot to add the email to the common profile. The
                // reply is a single object and not an array, unlike the list replies around it.
                QJsonObject own = profile(userId, QStringLiteral("robin"));
                own.insert(QStringLiteral("email"), QStringLiteral("robin@example.org"));
                return own;
            }());
        standIn->expect("GET", QStringLiteral("/auth/v1/user"))
            .respond(200,
                QJsonObject {
                    { QStringLiteral("id"), user }, { QStringLiteral("identities"), QJsonArray() } });
        expectFriendsAndRequests(friends, requests);
        // Both inner joins on locker_members are filtered by the user's id, which leaves only
        // lockers the user belongs to. The empty array stands for a user in no locker.
        standIn->expect("GET", QStringLiteral("/rest/v1/lockers"))
            .query({ { QStringLiteral("select"),
                         QStringLiteral(
                             "id,name,description,created_at,members:locker_members(user_id,role,"
                             "user:profiles(id,username,avatar,"
                             "session_history:session_history!session_history_user_id_fkey(start_time,"
                             "end_time,goal_minutes,item_category_id,activity_category_id,session_type,"
                             "key_app_count,key_block_type))),"
                             "invites:locker_invites(user:profiles(id,username,avatar)),"
                             "self_id:locker_members!inner(user_id),"
                             "user_membership:locker_members!inner(user_id)") },
                { QStringLiteral("self_id.user_id"), QStringLiteral("eq.") + user },
                { QStringLiteral("user_membership.user_id"), QStringLiteral("eq.") + user },
                { QStringLiteral("members.user.session_history.order"),
                    QStringLiteral("start_time.desc.nullslast") },
                { QStringLiteral("members.user.session_history.limit"), QStringLiteral("5") } })
            .respond(200, QJsonArray());
        standIn->expect("GET", QStringLiteral("/rest/v1/locker_summary"))
            .query({ { QStringLiteral("select"), QStringLiteral("*") } })
            .respond(200, QJsonArray());
    }

    // Signs in through the sidebar's account tile and waits for the signed-in start-up to settle.
    void signIn()
    {
        // An assertion that fails in here only returns from signIn, so callers must check
        // HasFatalFailure before they go on. The expectations of expectSignIn have to be
        // registered before this runs.
        ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
        click(waitFor(ShellIds::accountButton));
        auto* email = waitFor<TextInputView>(AccountIds::signInEmail);
        auto* secret = waitFor<TextInputView>(AccountIds::signInPassword);
        ASSERT_TRUE(email && secret);
        type(email->lineEdit(), QStringLiteral("robin@example.org"));
        type(secret->lineEdit(), QStringLiteral("Correct#Horse1"));
        click(find(AccountIds::signInSubmit));
        AuthService& auth = container().resolve<AuthService>();
        // Being signed in is not enough: the loads that follow must be finished and each expected
        // request must have arrived. Otherwise a late request of the start-up could mix with those
        // a test registers next.
        ASSERT_TRUE(waitUntil([&] {
            return auth.isSignedIn() && !auth.isLoadingSignedInData() && standIn->pendingExpectations() == 0;
        })) << "the signed-in start-up did not settle";
    }

    // The names on the friend cards the page shows, in their order.
    QStringList cardNames() const
    {
        QStringList names;
        for (FriendCardView* card : window().findChildren<FriendCardView*>()) {
            // Cards that are hidden or disabled do not count as listed, so a list compares equal
            // only once such cards no longer stand in it.
            if (card->isVisible() && card->isEnabled())
                names << card->friendRecord().username;
        }
        return names;
    }
    // Gives the first visible card with that name, or null. Unlike cardNames it does not ask
    // whether the card is enabled, so the tests call it after waiting for the list to settle.
    FriendCardView* card(const QString& name) const
    {
        for (FriendCardView* card : window().findChildren<FriendCardView*>()) {
            if (card->isVisible() && card->friendRecord().username == name)
                return card;
        }
        return nullptr;
    }

    // GoogleTest builds a new fixture for each test, so these ids differ from test to test but
    // hold across a restart of the program within one.
    const QUuid userId = QUuid::createUuid();
    const QUuid adaId = QUuid::createUuid();
    const QUuid beaId = QUuid::createUuid();
    std::unique_ptr<BackendStandIn> standIn;
};

TEST_F(SignedInFriendsEndToEnd, AcceptingARequestMovesItToTheListAndARemovedFriendStaysGoneAfterARestart)
{
    // The tags are part of the name: the card and the detail title must both hold it character for
    // character.
    const QString ada = QStringLiteral("ada_<b>lovelace</b>");
    const QString bea = QStringLiteral("bea");
    // Ada starts as a friend and bea as a request; the test accepts the one and removes the other,
    // so the list goes from ada, to ada and bea, to bea alone.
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
        // Looked up anew on each try, because the row and its label may not be there yet and the
        // code arrives only with the backend's answer.
        QWidget* row = find(FriendsIds::inviteCardCodeRow);
        auto* code = row ? row->findChild<ThemedLabel*>(ComponentIds::rowSubtitle) : nullptr;
        return code && code->fullText() == QStringLiteral("QWER2345");
    }));

    // Accepting: the backend is told, then the list comes again with the new friend and no request.
    standIn->expect("POST", QStringLiteral("/rest/v1/rpc/accept_friend_request"))
        .json(QJsonObject { { QStringLiteral("p_sender"), uuidString(beaId) } })
        .respondRaw(204, {});
    // Registered before the click, since the program may send its requests as soon as the button
    // is pressed.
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
    // Nothing may be outstanding while the question is open. The removal is registered only after
    // this, so that a request sent before the confirmation would find no expectation to meet.
    EXPECT_EQ(standIn->pendingExpectations(), 0);
    // Unlike accepting, no fresh load of the lists is registered here: the card has to go without
    // one.
    standIn->expect("POST", QStringLiteral("/rest/v1/rpc/remove_friend"))
        .json(QJsonObject { { QStringLiteral("p_friend"), uuidString(adaId) } })
        .respondRaw(204, {});
    click(find(ComponentIds::popupConfirm));
    EXPECT_TRUE(waitUntil([&] { return cardNames() == QStringList { bea }; }))
        << qPrintable(cardNames().join(u','));
    // The card may disappear before the request has arrived, so the backend's side is awaited
    // separately.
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

// Covers the hand-over between two processes: the test's program holds the channel, a second one
// is started with the address, passes it on and ends.
TEST_F(SignedInFriendsEndToEnd, AnInviteAddressGivenToASecondStartOpensTheAddFriendPopupWithItsCode)
{
    // No friends and no requests, so the name the popup shows can only come from the preview.
    expectSignIn({}, {});
    startApp();
    signIn();
    if (HasFatalFailure())
        return;
    // The running program's end of the hand-over, held and wired as the program's main does.
    platform::LocalSocketInstanceChannel channel(appIdentifier());
    // Must succeed before the second start, which would otherwise find no running program to hand
    // its address to.
    ASSERT_TRUE(channel.claim());
    QObject::connect(&channel, &platform::InstanceChannel::urlReceived, &app(), &TarnwickApp::handleUrl);

    // The popup looks the code up as soon as it opens: the preview names whose code it is.
    standIn->expect("POST", QStringLiteral("/rest/v1/rpc/friend_invite_preview"))
        .json(QJsonObject { { QStringLiteral("p_code"), QStringLiteral("ABCD2345") } })
        .respond(200,
            QJsonArray { QJsonObject { { QStringLiteral("id"), uuidString(adaId) },
                { QStringLiteral("username"), QStringLiteral("ada") },
                { QStringLiteral("avatar"), QString() },
                { QStringLiteral("status"), QStringLiteral("none") } } });

    // A second start of the real program, as the desktop runs it for an address the browser opened.
    QProcess second;
    // Sends the second program's output to the test's own, where it can be read when the hand-over
    // fails.
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QStringLiteral(TARNWICK_EXECUTABLE),
        { QStringLiteral("tarnwick-mac://friend-invite?code=abcd2345") });
    // Tells a program that could not be launched apart from one that ran but did not hand over.
    ASSERT_TRUE(second.waitForStarted());
    EXPECT_NE(waitFor(FriendsIds::addFriendPopup), nullptr);
    auto* name = waitFor<ThemedLabel>(FriendsIds::addFriendName);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->fullText(), QStringLiteral("ada"));
    // Polled with waitUntil and not with QProcess::waitForFinished, which would block this thread
    // while the program under test, running in it, still has events to handle.
    EXPECT_TRUE(waitUntil([&] { return second.state() == QProcess::NotRunning; }));
    // The exit code means something only after a normal exit, so the status is checked along with
    // it.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << "the second start did not hand over and end";
}

} // namespace
} // namespace tarnwick::test
