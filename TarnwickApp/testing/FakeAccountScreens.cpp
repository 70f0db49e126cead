/*
 * Builds an AuthService over in-memory fakes that know two users, and can bring it to a signed-in
 * state.
 */
#include "TarnwickApp/testing/FakeAccountScreens.h"

#include "TarnwickApp/Account/AuthService.h"
#include "TestSupport/TestSupport.h"

namespace tarnwick::fakes {

AuthServiceRig::AuthServiceRig(const Clock& clock, TimerFactory& timers)
    : clock(clock)
    , timers(timers)
{
    users.profiles.insert(aliceId, accountOf(aliceId, QStringLiteral("Alice")));
    users.profiles.insert(bobId, accountOf(bobId, QStringLiteral("Bob")));
    auth.linkedAccounts
        = { LinkedAuthAccount { LinkedAuthProvider::email, QStringLiteral("alice@example.com") } };
    service = std::make_unique<AuthService>(
        users, auth, network, cache, tracker, clock, timers, AuthService::Options {});
}

// Defined here because deleting the service through its unique_ptr needs the complete AuthService
// type.
AuthServiceRig::~AuthServiceRig() = default;

void AuthServiceRig::signInAs(const QUuid& id)
{
    auth.userId = id;
    test::run(service->authStateDidChange(id));
    test::processEvents();
    // Emptied last, so a test sees only what happens after the sign-in.
    auth.calls.clear();
    tracker.events.clear();
}

} // namespace tarnwick::fakes
