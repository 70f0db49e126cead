#pragma once

#include "Tarnwick_Mac/tests/ScreensEndToEnd/EndToEndTest.h"
#include "Tarnwick_Mac/tests/ScreensEndToEnd/SignedInStandIn.h"

#include <QJsonArray>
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

    const QUuid userId = QUuid::createUuid();
    std::unique_ptr<backend::testing::BackendStandIn> standIn;
};

} // namespace tarnwick::test
