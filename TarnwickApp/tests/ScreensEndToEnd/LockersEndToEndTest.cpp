// The lockers screens through the real program: signed out with a join address, and signed in against a
// stand-in of the hosted backend.
#include "Platform/Instance/LocalSocketInstanceChannel.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Screens/Account/AccountIds.h"
#include "TarnwickApp/Screens/App/TarnwickApp.h"
#include "TarnwickApp/Screens/Lockers/LockersIds.h"
#include "TarnwickApp/Screens/Shell/MainWindow.h"
#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickApp/Social/LockersPage.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickApp/tests/ScreensEndToEnd/SignedInEndToEndTest.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/Uuid.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using backend::testing::BackendStandIn;

using LockersEndToEnd = EndToEndTest;

TEST_F(LockersEndToEnd, SignedOutThePageOffersSignInAndAJoinAddressOpensTheJoinPopupOnItsCode)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    // The sign-in popup of a signed-out start has to go first, so that the sidebar click lands on
    // the page behind it.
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
    // Checked after the failure has appeared, so it also shows that a failed lookup does not fall
    // back to the entry form by itself.
    EXPECT_EQ(find(LockersIds::joinField), nullptr);
}

// Signed in against the backend stand-in: what the user does reaches the backend, and the page lists
// what the backend holds.
class SignedInLockersEndToEnd : public SignedInEndToEndTest
{
protected:
    // A locker as the backend reads it, the user in it as `role`.
    QJsonObject lockerRow(const QUuid& id, const QString& name, const QString& role) const
    {
        // One membership row holding the user's id, used below for both `self_id` and
        // `user_membership`.
        const QJsonArray self { QJsonObject { { QStringLiteral("user_id"), uuidString(userId) } } };
        // The user is the single member of the locker, with an empty session history, which agrees
        // with the member count of 1 and invite count of 0 in summaryRow.
        QJsonObject me = SignedInStandIn::profile(userId, QStringLiteral("robin"));
        me.insert(QStringLiteral("session_history"), QJsonArray());
        return { { QStringLiteral("id"), uuidString(id) }, { QStringLiteral("name"), name },
            { QStringLiteral("description"), QStringLiteral("Deep work before lunch") },
            { QStringLiteral("created_at"), QStringLiteral("2027-01-01T00:00:00+00:00") },
            { QStringLiteral("members"),
                QJsonArray { QJsonObject { { QStringLiteral("user_id"), uuidString(userId) },
                    { QStringLiteral("role"), role }, { QStringLiteral("user"), me } } } },
            { QStringLiteral("invites"), QJsonArray() }, { QStringLiteral("self_id"), self },
            { QStringLiteral("user_membership"), self } };
    }
    // The list's short form of a locker. `isSelfAdmin` sets two fields that have to agree: true
    // gives the user's id as `admin_id`, false gives `otherId`. Pass the value that matches the
    // role given to lockerRow for the same locker.
    QJsonObject summaryRow(const QUuid& id, const QString& name, bool isSelfAdmin) const
    {
        return { { QStringLiteral("id"), uuidString(id) }, { QStringLiteral("name"), name },
            { QStringLiteral("description"), QStringLiteral("Deep work before lunch") },
            { QStringLiteral("member_count"), 1 }, { QStringLiteral("invite_count"), 0 },
            { QStringLiteral("admin_id"), uuidString(isSelfAdmin ? userId : otherId) },
            { QStringLiteral("admin_username"), QStringLiteral("robin") },
            { QStringLiteral("is_self_admin"), isSelfAdmin } };
    }
    // One locker read by its id.
    backend::testing::Expectation& expectLocker(const QUuid& id)
    {
        // Returns the expectation without an answer, so the caller must add respond(). In the
        // query, the `!inner` join on `self_id` together with the filter on its `user_id` limits
        // the read to a locker the user belongs to, and the last two entries ask for the five
        // latest sessions of each member.
        return standIn->expect("GET", QStringLiteral("/rest/v1/lockers"))
            .query({ { QStringLiteral("select"),
                         QStringLiteral(
                             "id,name,description,created_at,members:locker_members(role,user:profiles(id,"
                             "username,avatar,session_history:session_history!session_history_user_id_fkey("
                             "start_time,end_time,goal_minutes,item_category_id,activity_category_id,"
                             "session_type,key_app_count,key_block_type))),"
                             "invites:locker_invites(user:profiles(id,username,avatar)),"
                             "self_id:locker_members!inner(user_id)") },
                { QStringLiteral("id"), QStringLiteral("eq.") + uuidString(id) },
                { QStringLiteral("self_id.user_id"), QStringLiteral("eq.") + uuidString(userId) },
                { QStringLiteral("members.user.session_history.order"),
                    QStringLiteral("start_time.desc.nullslast") },
                { QStringLiteral("members.user.session_history.limit"), QStringLiteral("5") } });
    }

    // The names of the lockers the page lists, in their order.
    QStringList listedNames() const
    {
        // findChildren also returns labels that are hidden at the moment, hence the visibility
        // check. Callers compare whole lists, so an extra, missing or reordered row fails the
        // comparison.
        QStringList names;
        for (auto* name : window().findChildren<ThemedLabel*>(LockersIds::rowName))
            if (name->isVisible())
                names << name->fullText();
        return names;
    }
    QAbstractButton* row(const QString& name) const
    {
        // Finds the row through the name label inside it, because all rows share one object name.
        // The answer is nullptr when no visible row carries that name.
        for (auto* row : window().findChildren<QAbstractButton*>(LockersIds::lockerRow)) {
            auto* label = row->findChild<ThemedLabel*>(LockersIds::rowName);
            if (row->isVisible() && label && label->fullText() == name)
                return row;
        }
        return nullptr;
    }
    template <typename T = QWidget> T* inPopup(const QString& popup, const QString& name)
    {
        QWidget* root = find(popup);
        return root ? root->findChild<T*>(name) : nullptr;
    }

    // Fresh ids for each test. `otherId` has two uses: the admin of a locker the user does not
    // run, and the id of the "Garden club" locker in the join previews.
    const QUuid otherId = QUuid::createUuid();
    const QUuid clubId = QUuid::createUuid();
    const QUuid deskId = QUuid::createUuid();
};

// Takes one program through creating, opening, previewing and leaving lockers, then restarts it.
// Each backend answer is queued before the click or address that causes its request, so keep that
// order when adding steps.
TEST_F(SignedInLockersEndToEnd, ACreatedLockerIsListedWithItsCodeAndALeftLockerStaysGoneAfterARestart)
{
    const QString club = QStringLiteral("book club");
    // The markup in the name is deliberate test data: the labels have to hand it back unchanged,
    // tags included, wherever the name is compared below.
    const QString desk = QStringLiteral("Desk <b>crew</b>");
    // The two empty lists are the friends and the friend requests; the lockers and their summaries
    // follow. The user is a plain member of the club, so the summary says false for admin.
    expectSignIn(
        {}, {}, { lockerRow(clubId, club, QStringLiteral("Member")) }, { summaryRow(clubId, club, false) });
    startApp();
    signIn();
    // A fatal assertion inside a helper ends just that helper, so the test has to check for it and
    // return by itself.
    if (HasFatalFailure())
        return;
    // The page looks at the summaries again when it first shows.
    signedIn().expectLockerSummaries().respond(200, QJsonArray { summaryRow(clubId, club, false) });
    openPage(lockersPageId);
    EXPECT_TRUE(waitUntil([&] { return listedNames() == QStringList { club }; }))
        << qPrintable(listedNames().join(u','));
    // The list may already match from the summaries read at sign-in. Waiting for the queue to
    // empty makes sure the page's second read is over before the answers for creating are queued.
    EXPECT_TRUE(waitUntil([&] { return standIn->pendingExpectations() == 0; }));

    // Creating: the locker is made, read back with its summary, and its invite code fetched for the card.
    standIn->expect("POST", QStringLiteral("/rest/v1/lockers"))
        .query({ { QStringLiteral("select"), QStringLiteral("id") } })
        .json(QJsonObject { { QStringLiteral("name"), desk },
            { QStringLiteral("description"), QStringLiteral("Deep work before lunch") } })
        .respond(201, QJsonObject { { QStringLiteral("id"), uuidString(deskId) } });
    // The read by id returns the user as "Admin", in agreement with the summary queued next, which
    // is built with isSelfAdmin true.
    expectLocker(deskId).respond(200, lockerRow(deskId, desk, QStringLiteral("Admin")));
    standIn->expect("GET", QStringLiteral("/rest/v1/locker_summary"))
        .query({ { QStringLiteral("select"), QStringLiteral("*") },
            { QStringLiteral("id"), QStringLiteral("eq.") + uuidString(deskId) } })
        .respond(200, summaryRow(deskId, desk, true));
    // Queued once, although the code is shown twice: on the invite card after creating and again
    // on the locker's detail page.
    standIn->expect("POST", QStringLiteral("/rest/v1/rpc/get_locker_invite_code"))
        .json(QJsonObject { { QStringLiteral("p_locker"), uuidString(deskId) } })
        .respond(200, QJsonValue(QStringLiteral("K7M2PQRS")));
    click(waitFor(LockersIds::createButton));
    auto* name = waitFor<TextInputView>(LockersIds::createName);
    auto* description = waitFor<TextInputView>(LockersIds::createDescription);
    // Both fields are dereferenced next, so a missing one must end the test here.
    ASSERT_TRUE(name && description);
    type(name->lineEdit(), desk);
    type(description->textEdit(), QStringLiteral("Deep work before lunch"));
    click(waitFor(LockersIds::createConfirm));
    ASSERT_NE(waitFor(LockersIds::createOpen), nullptr);
    // The new locker's code, copied from its invite card.
    click(waitFor(LockersIds::copyCode));
    // The program runs in the test's own process, so both share this clipboard object. The wait
    // allows for the copy happening after the click returns.
    EXPECT_TRUE(waitUntil([] { return QGuiApplication::clipboard()->text() == QStringLiteral("K7M2PQRS"); }))
        << qPrintable(QGuiApplication::clipboard()->text());
    // Opening it reads it again; its code is known by now.
    expectLocker(deskId).respond(200, lockerRow(deskId, desk, QStringLiteral("Admin")));
    click(waitFor(LockersIds::createOpen));
    auto* detailName = waitFor<ThemedLabel>(LockersIds::detailName);
    ASSERT_NE(detailName, nullptr);
    EXPECT_EQ(detailName->fullText(), desk);
    EXPECT_NE(waitFor(LockersIds::inviteCode), nullptr);
    click(waitFor(LockersIds::detailBack));
    // Back on the page, the created locker stands after the existing one, without a further
    // summary answer having been queued for the list.
    EXPECT_TRUE(waitUntil([&] {
        return listedNames() == QStringList({ club, desk });
    })) << qPrintable(listedNames().join(u','));

    // A join address: the popup looks its code up and shows whose locker it is.
    standIn->expect("POST", QStringLiteral("/rest/v1/rpc/preview_locker_invite"))
        .json(QJsonObject { { QStringLiteral("p_code"), QStringLiteral("ABCD2345") } })
        .respond(200,
            QJsonArray { QJsonObject { { QStringLiteral("id"), uuidString(otherId) },
                { QStringLiteral("name"), QStringLiteral("Garden club") },
                { QStringLiteral("description"), QStringLiteral("Weeding before the news") },
                { QStringLiteral("member_count"), 3 },
                { QStringLiteral("status"), QStringLiteral("none") } } });
    // The address has the code in lower case, while the expected request has it in upper case:
    // `abcd2345` must reach the backend as `ABCD2345`.
    app().handleUrl(QUrl(QStringLiteral("tarnwick-mac://locker-invite?code=abcd2345")));
    auto* preview = waitFor<ThemedLabel>(LockersIds::joinPreviewName);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->fullText(), QStringLiteral("Garden club"));
    click(waitFor(LockersIds::joinClose));
    // The popup must be gone before the next step clicks a row of the page behind it.
    EXPECT_TRUE(waitUntil([&] { return find(LockersIds::joinPopup) == nullptr; }));

    // Leaving asks first; only the confirmation reaches the backend.
    expectLocker(clubId).respond(200, lockerRow(clubId, club, QStringLiteral("Member")));
    // Opening the row causes the read queued just above, which has to be answered before the page
    // can offer to leave.
    click(row(club));
    click(waitFor(LockersIds::leaveButton));
    ASSERT_NE(waitFor(ComponentIds::popupConfirm), nullptr);
    // The DELETE is not queued until after this point. An empty queue here means the opening read
    // is done, and a removal sent before the confirmation would find no expectation waiting for
    // it.
    EXPECT_TRUE(waitUntil([&] { return standIn->pendingExpectations() == 0; }));
    // Both filters matter: the locker's id and the user's id together name one membership row, and
    // the answer returns that row as the one removed.
    standIn->expect("DELETE", QStringLiteral("/rest/v1/locker_members"))
        .query({ { QStringLiteral("locker_id"), QStringLiteral("eq.") + uuidString(clubId) },
            { QStringLiteral("user_id"), QStringLiteral("eq.") + uuidString(userId) } })
        .respond(200,
            QJsonArray { QJsonObject { { QStringLiteral("locker_id"), uuidString(clubId) },
                { QStringLiteral("user_id"), uuidString(userId) } } });
    click(find(ComponentIds::popupConfirm));
    EXPECT_TRUE(waitUntil([&] { return listedNames() == QStringList { desk }; }))
        << qPrintable(listedNames().join(u','));
    // The row could leave the list before the request is answered, so the queue is checked as well
    // to prove that the removal reached the backend.
    EXPECT_TRUE(waitUntil([&] { return standIn->pendingExpectations() == 0; }));

    // After a restart the backend no longer lists the locker that was left, and neither does the page.
    stopApp();
    expectSignIn(
        {}, {}, { lockerRow(deskId, desk, QStringLiteral("Admin")) }, { summaryRow(deskId, desk, true) });
    startApp();
    signIn();
    if (HasFatalFailure())
        return;
    // As in the first run, the page reads the summaries once more when it first shows, so this
    // answer must be queued between signing in and opening the page.
    signedIn().expectLockerSummaries().respond(200, QJsonArray { summaryRow(deskId, desk, true) });
    openPage(lockersPageId);
    EXPECT_TRUE(waitUntil([&] { return listedNames() == QStringList { desk }; }))
        << qPrintable(listedNames().join(u','));
}

// The same kind of address as above, but passed on the command line of a second process. The
// running program has to show the popup, and the second one has to hand over its address and end.
TEST_F(SignedInLockersEndToEnd, AJoinAddressGivenToASecondStartOpensTheJoinPopupWithThePreview)
{
    expectSignIn({}, {});
    startApp();
    signIn();
    if (HasFatalFailure())
        return;
    // Kept in a local variable so that the channel stays open until the test ends, past the last
    // check on the second process.
    const auto channel = holdHandOver();
    ASSERT_TRUE(channel);

    // Queued before the second process starts, since the lookup can follow as soon as the address
    // arrives. Here too the lower-case code of the address is expected in upper case.
    standIn->expect("POST", QStringLiteral("/rest/v1/rpc/preview_locker_invite"))
        .json(QJsonObject { { QStringLiteral("p_code"), QStringLiteral("ABCD2345") } })
        .respond(200,
            QJsonArray { QJsonObject { { QStringLiteral("id"), uuidString(otherId) },
                { QStringLiteral("name"), QStringLiteral("Garden club") },
                { QStringLiteral("description"), QStringLiteral("Weeding before the news") },
                { QStringLiteral("member_count"), 3 },
                { QStringLiteral("status"), QStringLiteral("none") } } });
    // Declared after the channel and therefore destroyed before it. If the test returns early,
    // QProcess's destructor kills a process that is still running.
    QProcess second;
    startSecond(second, QStringLiteral("tarnwick-mac://locker-invite?code=abcd2345"));
    if (HasFatalFailure())
        return;
    EXPECT_NE(waitFor(LockersIds::joinPopup), nullptr);
    auto* preview = waitFor<ThemedLabel>(LockersIds::joinPreviewName);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->fullText(), QStringLiteral("Garden club"));
    // The preview's status is "none", and for that the popup offers the button to send a request.
    EXPECT_NE(waitFor(LockersIds::joinSend), nullptr);
    expectHandedOverAndEnded(second);
}

} // namespace
} // namespace tarnwick::test
