#pragma once

#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Notifications/NotificationPoster.h"

#include <QDateTime>

namespace tarnwick::platform::testing {

// A notification centre in memory: a test reads and seeds `pending`, sets `authorization`, and sees
// every removal asked for.
class FakeNotificationCenter final : public NotificationCenter
{
    Q_OBJECT

public:
    using NotificationCenter::NotificationCenter;

    void add(const NotificationRequest& request) override;
    QCoro::Task<QList<PendingNotification>> pendingRequests() override;
    void removePending(const QStringList& identifiers) override;
    QCoro::Task<NotificationAuthorization> authorizationStatus() override;

    QStringList pendingIdentifiers() const;

    QList<PendingNotification> pending;
    NotificationAuthorization authorization = NotificationAuthorization::notDetermined;
    // Requests are due this long after `now` when added; leave `now` invalid to keep fire times unset.
    QDateTime now;
    int addCount = 0;
    QList<QStringList> removals; // each removePending call, in order
};

// Remembers what it was asked to show.
class RecordingNotificationPoster final : public NotificationPoster
{
public:
    void post(const NotificationRequest& request) override { posted.append(request); }
    QList<NotificationRequest> posted;
};

} // namespace tarnwick::platform::testing
