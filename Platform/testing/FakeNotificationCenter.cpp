/*
 * Keeps the pending requests in a plain list that add() and removePending() edit directly. Neither
 * coroutine awaits anything, so their answers come from the state at the call.
 */
#include "Platform/testing/FakeNotificationCenter.h"

namespace tarnwick::platform::testing {

void FakeNotificationCenter::add(const NotificationRequest& request)
{
    ++addCount;
    // Adding an identifier again replaces its entry and moves it to the end.
    pending.removeIf(
        [&](const PendingNotification& p) { return p.request.identifier == request.identifier; });
    // With `now` at 12:00:00, a delay count of 1500 is due at 12:00:01.500.
    pending.append({ request, now.isValid() ? now.addMSecs(request.delay.count()) : QDateTime() });
}

QCoro::Task<QList<PendingNotification>> FakeNotificationCenter::pendingRequests()
{
    // A copy: the task would move from a named member.
    co_return QList<PendingNotification>(pending);
}

void FakeNotificationCenter::removePending(const QStringList& identifiers)
{
    // Recorded even when no identifier matches.
    removals.append(identifiers);
    pending.removeIf(
        [&](const PendingNotification& p) { return identifiers.contains(p.request.identifier); });
}

QCoro::Task<NotificationAuthorization> FakeNotificationCenter::authorizationStatus()
{
    co_return authorization;
}

QStringList FakeNotificationCenter::pendingIdentifiers() const
{
    QStringList identifiers;
    for (const PendingNotification& p : pending)
        identifiers.append(p.request.identifier);
    return identifiers;
}

} // namespace tarnwick::platform::testing
