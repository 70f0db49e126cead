/*
 * Turns each authentication notification into one entry of a shared text list, so a test can
 * compare which notifications came and in what order. Ids follow the name after a space. None of
 * the coroutines awaits anything, so each runs to its end in one go.
 */
#include "TarnwickAuth/testing/RecordingAuthStateObserver.h"

#include "TarnwickCore/Uuid.h"

namespace tarnwick::testing {

QCoro::Task<> RecordingAuthStateObserver::didSignIn(QUuid userId)
{
    events << QStringLiteral("didSignIn ") + uuidString(userId);
    co_return;
}

QCoro::Task<> RecordingAuthStateObserver::didSignOut()
{
    events << QStringLiteral("didSignOut");
    co_return;
}

QCoro::Task<> RecordingAuthStateObserver::didAuthenticate(QUuid userId)
{
    events << QStringLiteral("didAuthenticate ") + uuidString(userId);
    co_return;
}

QCoro::Task<> RecordingAuthStateObserver::willSignOut(QUuid accountId)
{
    events << QStringLiteral("willSignOut ") + uuidString(accountId);
    co_return;
}

QCoro::Task<> RecordingAuthStateObserver::didResolveSignedOut()
{
    events << QStringLiteral("didResolveSignedOut");
    co_return;
}

QCoro::Task<> RecordingAuthStateObserver::didFailAuthentication(AuthError error)
{
    // Title, message and details are left out: an unauthenticated error gives
    // "didFailAuthentication unauthenticated".
    events << QStringLiteral("didFailAuthentication ") + error.id();
    co_return;
}

} // namespace tarnwick::testing
