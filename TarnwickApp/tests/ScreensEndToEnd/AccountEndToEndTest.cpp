// Signing in through the program's own windows, against a stand-in of the hosted backend.
#include "BackendClient/testing/BackendStandIn.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Screens/Account/AccountIds.h"
#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickApp/tests/ScreensEndToEnd/SignedInStandIn.h"
#include "TarnwickAuth/AuthError.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/Uuid.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <algorithm>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using backend::testing::BackendStandIn;
using backend::testing::Expectation;

const QString kEmail = QStringLiteral("robin@example.org");
const QString kPassword = QStringLiteral("Correct#Horse1");
const QString kUsername = QStringLiteral("robin_<i>reads</i>");

class AccountEndToEnd : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        standIn = std::make_unique<BackendStandIn>();
        backendUrl = standIn->url();
        backendKey = QString::fromLatin1(BackendStandIn::key);
        // The analytics queue uploads when it fills or its timer fires, whatever the test is doing.
        standIn->allow("POST", QStringLiteral("/rest/v1/rpc/log_analytics_events"))
            .anyBody()
            .respondRaw(204, {});
    }

    void TearDown() override
    {
        // The program first: a request it still has open must not outlive the stand-in's checks.
        stopApp();
        standIn.reset();
        EndToEndTest::TearDown();
    }

    Expectation& expectPasswordGrant(const QString& password)
    {
        return signedIn().expectPasswordGrant().json(
            QJsonObject { { QStringLiteral("email"), kEmail }, { QStringLiteral("password"), password } });
    }

    SignedInStandIn signedIn() { return SignedInStandIn(*standIn, userId); }

    // What a successful sign-in asks of the backend after the password grant, in the order it asks.
    void expectSignedInStartUp()
    {
        const QString user = uuidString(userId);
        // The account's profile and its linked sign-in methods.
        signedIn().expectProfile().respond(200,
            QJsonObject { { QStringLiteral("id"), user }, { QStringLiteral("username"), kUsername },
                { QStringLiteral("email"), kEmail }, { QStringLiteral("avatar"), QString() } });
        // The bearer token must be the "access-1" that the tests put in their session reply. A
        // test that hands out another token has to change this line too, or the request won't
        // match.
        signedIn()
            .expectUser()
            .header("Authorization", "Bearer access-1")
            .respond(200,
                QJsonObject { { QStringLiteral("id"), user },
                    { QStringLiteral("identities"),
                        QJsonArray {
                            QJsonObject { { QStringLiteral("identity_id"), QStringLiteral("i-email") },
                                { QStringLiteral("id"), user },
                                { QStringLiteral("provider"), QStringLiteral("email") },
                                { QStringLiteral("identity_data"),
                                    QJsonObject { { QStringLiteral("email"), kEmail } } } } } } });
        // What the signed-in start-up loads: the friends with their latest sessions, the friend requests
        // sent to the user, the lockers the user belongs to and their summaries.
        signedIn().expectSocialLoad();
        // Alongside those, and in no fixed order with them: the platform the account signed in on, and
        // the account's language, which follows the program's.
        standIn->allow("POST", QStringLiteral("/rest/v1/rpc/set_signup_platform"))
            .json(QJsonObject { { QStringLiteral("p_platform"), QStringLiteral("desktop-mac") } })
            .respondRaw(204, {});
        standIn->allow("PUT", QStringLiteral("/auth/v1/user"))
            .json(QJsonObject { { QStringLiteral("data"),
                QJsonObject { { QStringLiteral("language"), QStringLiteral("en") } } } })
            .respond(
                200, QJsonObject { { QStringLiteral("id"), user }, { QStringLiteral("email"), kEmail } });
    }

    int receivedCount(const QByteArray& method, const QString& path) const
    {
        const std::vector<backend::testing::ReceivedRequest>& received = standIn->received();
        return int(std::count_if(
            received.cbegin(), received.cend(), [&](const backend::testing::ReceivedRequest& r) {
                return r.method == method && r.path == path;
            }));
    }

    // Gives an empty string while the tile's label can't be found, so it can be polled inside
    // waitUntil() without a separate null check.
    QString accountTileText()
    {
        auto* name = find<ThemedLabel>(ShellIds::accountName);
        return name ? name->fullText() : QString();
    }

    // Opens the sign-in from the sidebar's account tile and submits the form as typed.
    void signInThroughTheForm(const QString& password)
    {
        // A failed ASSERT in a helper returns from the helper alone, and the test body carries on.
        // The tests' own waits and checks after the call then report the missing result.
        ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
        click(waitFor(ShellIds::accountButton));
        ASSERT_NE(waitFor(AccountIds::signInView), nullptr);
        auto* email = waitFor<TextInputView>(AccountIds::signInEmail);
        auto* secret = waitFor<TextInputView>(AccountIds::signInPassword);
        ASSERT_TRUE(email && secret);
        type(email->lineEdit(), kEmail);
        type(secret->lineEdit(), password);
        // Returns without waiting for the backend's answer, so each caller waits for the outcome
        // it expects: a signed-in state or an error line.
        click(find(AccountIds::signInSubmit));
    }

    // A new id for each test, used in the replies as well as in the checks, so a matching account
    // id must have come through the sign-in.
    const QUuid userId = QUuid::createUuid();
    std::unique_ptr<BackendStandIn> standIn;
};

TEST_F(AccountEndToEnd, APasswordSignInEndsSignedInWithTheNameOnTheAccountTile)
{
    // All replies are set up before startApp(), since the requests follow from the sign-in without
    // another pause in which to add them. The token expires in 3600 seconds, well after the test
    // is over.
    expectPasswordGrant(kPassword).respond(200,
        backend::testing::sessionReply(userId, QStringLiteral("access-1"), QStringLiteral("refresh-1"),
            QDateTime::currentDateTimeUtc().addSecs(3600)));
    expectSignedInStartUp();

    startApp();
    EXPECT_EQ(accountTileText(), QStringLiteral("Sign in"));
    signInThroughTheForm(kPassword);

    AuthService& auth = container().resolve<AuthService>();
    ASSERT_TRUE(waitUntil([&] { return auth.isSignedIn(); })) << "not signed in";
    EXPECT_EQ(auth.accountId(), userId);
    EXPECT_TRUE(waitUntil([&] { return find(AccountIds::signInView) == nullptr; }))
        << "the sign-in stayed open";
    // The name as the account holds it, never read as markup.
    EXPECT_TRUE(waitUntil([&] { return accountTileText() == kUsername; })) << qPrintable(accountTileText());
    // Waits for both: every expected request has arrived, and the program has finished taking in
    // the replies. Either one alone could hold while the other is still open.
    EXPECT_TRUE(
        waitUntil([&] { return standIn->pendingExpectations() == 0 && !auth.isLoadingSignedInData(); }));
    // These two were set up with allow(), so they are counted here: one platform call and one
    // language update for a single sign-in.
    EXPECT_EQ(receivedCount("POST", QStringLiteral("/rest/v1/rpc/set_signup_platform")), 1);
    EXPECT_EQ(receivedCount("PUT", QStringLiteral("/auth/v1/user")), 1);
}

TEST_F(AccountEndToEnd, AWrongPasswordIsShownInTheFormAndSignsNobodyIn)
{
    // No start-up replies are set up here, because a refused grant must not lead to any signed-in
    // loading.
    expectPasswordGrant(QStringLiteral("wrong-one"))
        .respondAuthError(
            400, QStringLiteral("invalid_credentials"), QStringLiteral("Invalid login credentials"));

    startApp();
    signInThroughTheForm(QStringLiteral("wrong-one"));

    auto* error = waitFor<ThemedLabel>(AccountIds::signInError);
    ASSERT_NE(error, nullptr);
    // Compares with the program's own wording for this kind of error, not with the backend's
    // "Invalid login credentials", so the reply's code must have been mapped to
    // invalidCredentials.
    EXPECT_EQ(error->fullText(),
        describeError(std::make_exception_ptr(AuthError::of(AuthError::Kind::invalidCredentials))));
    // The form stays as typed, ready for another try; nobody is signed in.
    auto* email = find<TextInputView>(AccountIds::signInEmail);
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->text(), kEmail);
    EXPECT_TRUE(find(AccountIds::signInSubmit)->isEnabled());
    EXPECT_FALSE(container().resolve<AuthService>().isSignedIn());
    EXPECT_EQ(accountTileText(), QStringLiteral("Sign in"));
}

TEST_F(AccountEndToEnd, TheSettingsChangeTheUsernameOnTheTileAndSignOutToTheSignedOutState)
{
    expectPasswordGrant(kPassword).respond(200,
        backend::testing::sessionReply(userId, QStringLiteral("access-1"), QStringLiteral("refresh-1"),
            QDateTime::currentDateTimeUtc().addSecs(3600)));
    expectSignedInStartUp();
    startApp();
    signInThroughTheForm(kPassword);
    AuthService& auth = container().resolve<AuthService>();
    // Lets the whole start-up settle before the settings are opened, so its requests don't mix
    // with the ones expected for the rename.
    ASSERT_TRUE(waitUntil([&] {
        return auth.isSignedIn() && !auth.isLoadingSignedInData() && standIn->pendingExpectations() == 0;
    }));

    click(waitFor(ShellIds::settingsButton));
    click(waitFor(SettingsIds::sectionRow(QStringLiteral("account"))));
    click(waitFor(SettingsIds::changeUsername));
    auto* field = waitFor<TextInputView>(SettingsIds::usernameField);
    ASSERT_NE(field, nullptr);
    const QString newName = QStringLiteral("robin_reads");
    const QString user = uuidString(userId);
    // The reply "false" means that the name is free, which lets the rename go on to the PATCH
    // below.
    standIn->expect("POST", QStringLiteral("/rest/v1/rpc/is_username_taken"))
        .json(QJsonObject { { QStringLiteral("input_username"), newName } })
        .respondRaw(200, "false");
    // The filter "eq." plus the user's id limits the update to the user's own row, and "select=*"
    // asks for the changed row back. The body sent isn't checked; the new name reaches the tile in
    // the reply.
    standIn->expect("PATCH", QStringLiteral("/rest/v1/profiles"))
        .query({ { QStringLiteral("id"), QStringLiteral("eq.") + user },
            { QStringLiteral("select"), QStringLiteral("*") } })
        .anyBody()
        .respond(200,
            QJsonObject { { QStringLiteral("id"), user }, { QStringLiteral("username"), newName },
                { QStringLiteral("email"), kEmail }, { QStringLiteral("avatar"), QString() } });
    type(field->lineEdit(), newName);
    click(find(ComponentIds::popupConfirm));
    EXPECT_TRUE(waitUntil([&] { return accountTileText() == newName; })) << qPrintable(accountTileText());
    // The rename and the sign-out both confirm through ComponentIds::popupConfirm. Waiting for the
    // rename to close keeps the later lookup from finding its button.
    EXPECT_TRUE(waitUntil([&] { return find(SettingsIds::editUsername) == nullptr; }));

    // Answers a logout of either scope, without requiring one or the other.
    for (const QString& scope : { QStringLiteral("global"), QStringLiteral("local") })
        standIn->allow("POST", QStringLiteral("/auth/v1/logout"))
            .query({ { QStringLiteral("scope"), scope } })
            .anyBody()
            .respondRaw(204, {});
    click(waitFor(SettingsIds::signOutButton));
    click(waitFor(ComponentIds::popupConfirm));
    // Sign-out is checked in three places, the service, the settings and the tile, with a wait for
    // each because they needn't change at the same moment.
    EXPECT_TRUE(waitUntil([&] { return !auth.isSignedIn(); }));
    EXPECT_NE(waitFor(SettingsIds::signInButton), nullptr);
    EXPECT_TRUE(waitUntil([&] { return accountTileText() == QStringLiteral("Sign in"); }))
        << qPrintable(accountTileText());
}

} // namespace
} // namespace tarnwick::test
