#include "TarnwickApp/tests/ScreensEndToEnd/SignedInEndToEndTest.h"

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Screens/Account/AccountIds.h"
#include "TarnwickApp/Screens/App/TarnwickApp.h"
#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickDesign/Components/TextInputView.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace tarnwick::test {

using backend::testing::BackendStandIn;

void SignedInEndToEndTest::SetUp()
{
    EndToEndTest::SetUp();
    // The base SetUp() cannot stop this one by returning, so its outcome is read here. After a
    // skip or fatal failure standIn stays null, and TearDown() still runs and copes with that.
    if (IsSkipped() || HasFatalFailure())
        return;
    standIn = std::make_unique<BackendStandIn>();
    backendUrl = standIn->url();
    backendKey = QString::fromLatin1(BackendStandIn::key);
    standIn->allow("POST", QStringLiteral("/rest/v1/rpc/log_analytics_events")).anyBody().respondRaw(204, {});
    standIn->allow("POST", QStringLiteral("/rest/v1/rpc/set_signup_platform")).anyBody().respondRaw(204, {});
    standIn->allow("PUT", QStringLiteral("/auth/v1/user"))
        .anyBody()
        .respond(200, QJsonObject { { QStringLiteral("id"), uuidString(userId) } });
}

void SignedInEndToEndTest::TearDown()
{
    // The program first: a request it still has open must not outlive the stand-in's checks.
    stopApp();
    standIn.reset();
    EndToEndTest::TearDown();
}

// Queues seven requests: password grant, profile, user, then friends, friend requests, lockers and
// summaries. Call it before signIn(), which waits for all of them to be used up.
void SignedInEndToEndTest::expectSignIn(const QJsonArray& friends, const QJsonArray& requests,
    const QJsonArray& lockers, const QJsonArray& lockerSummaries)
{
    signedIn().expectPasswordGrant().anyBody().respond(200, signedIn().passwordGrantReply());
    QJsonObject own = SignedInStandIn::profile(userId, QStringLiteral("robin"));
    own.insert(QStringLiteral("email"), QStringLiteral("robin@example.org"));
    signedIn().expectProfile().respond(200, own);
    signedIn().expectUser().respond(200,
        QJsonObject {
            { QStringLiteral("id"), uuidString(userId) }, { QStringLiteral("identities"), QJsonArray() } });
    signedIn().expectSocialLoad(friends, requests, lockers, lockerSummaries);
}

void SignedInEndToEndTest::signIn()
{
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    click(waitFor(ShellIds::accountButton));
    auto* email = waitFor<TextInputView>(AccountIds::signInEmail);
    auto* secret = waitFor<TextInputView>(AccountIds::signInPassword);
    // A failed ASSERT leaves only signIn(), so a caller that goes on afterwards has to check for a
    // fatal failure itself.
    ASSERT_TRUE(email && secret);
    type(email->lineEdit(), QStringLiteral("robin@example.org"));
    type(secret->lineEdit(), QStringLiteral("Correct#Horse1"));
    click(find(AccountIds::signInSubmit));
    AuthService& auth = container().resolve<AuthService>();
    // Being signed in is not enough, as the social data loads after it. The last condition also
    // proves that each queued request really arrived.
    ASSERT_TRUE(waitUntil([&] {
        return auth.isSignedIn() && !auth.isLoadingSignedInData() && standIn->pendingExpectations() == 0;
    })) << "the signed-in start-up did not settle";
}

std::unique_ptr<platform::LocalSocketInstanceChannel> SignedInEndToEndTest::holdHandOver()
{
    // The caller owns the channel and must keep it while a hand-over is expected, because
    // destroying it also ends the connection to handleUrl().
    auto channel = std::make_unique<platform::LocalSocketInstanceChannel>(appIdentifier());
    if (!channel->claim()) {
        ADD_FAILURE() << "the single-instance channel could not be claimed";
        return nullptr;
    }
    QObject::connect(channel.get(), &platform::InstanceChannel::urlReceived, &app(), &TarnwickApp::handleUrl);
    return channel;
}

void SignedInEndToEndTest::startSecond(QProcess& second, const QString& address)
{
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QStringLiteral(TARNWICK_EXECUTABLE), { address });
    ASSERT_TRUE(second.waitForStarted());
}

void SignedInEndToEndTest::expectHandedOverAndEnded(QProcess& second)
{
    EXPECT_TRUE(waitUntil([&] { return second.state() == QProcess::NotRunning; }));
    // An exit code means something only after a normal exit, so both are checked.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << "the second start did not hand over and end";
}

} // namespace tarnwick::test
