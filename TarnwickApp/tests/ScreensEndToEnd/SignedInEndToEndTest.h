#pragma once

#include "Platform/Instance/LocalSocketInstanceChannel.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickApp/tests/ScreensEndToEnd/SignedInStandIn.h"

#include <QJsonArray>
#include <QProcess>
#include <memory>

namespace tarnwick::test {

// The real program signed in against the backend stand-in as "robin": the background requests it may
// make at any time are allowed, the rest is expected in order by the test.
class SignedInEndToEndTest : public EndToEndTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    SignedInStandIn signedIn() { return SignedInStandIn(*standIn, userId); }
    // A password sign-in and what the signed-in start-up then loads, as given.
    void expectSignIn(const QJsonArray& friends, const QJsonArray& requests, const QJsonArray& lockers = {},
        const QJsonArray& lockerSummaries = {});
    // Signs in through the sidebar's account tile and waits for the signed-in start-up to settle.
    void signIn();
    // The running program's end of the single-instance hand-over, held and wired as the program's main
    // does; null (with a test failure) when it could not be claimed.
    std::unique_ptr<platform::LocalSocketInstanceChannel> holdHandOver();
    // A second start of the real program, as the desktop runs it for an address the browser opened.
    void startSecond(QProcess& second, const QString& address);
    // The second start handed the address over and ended cleanly.
    void expectHandedOverAndEnded(QProcess& second);

    const QUuid userId = QUuid::createUuid();
    std::unique_ptr<backend::testing::BackendStandIn> standIn;
};

} // namespace tarnwick::test
