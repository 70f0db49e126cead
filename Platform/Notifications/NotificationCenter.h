#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>

namespace tarnwick::platform {

// A local notification to show once, after a delay.
struct NotificationRequest
{
    QString identifier; // adding a request with a pending identifier replaces that request
    QString title;
    QString body;
    bool playsDefaultSound = true;
    std::chrono::milliseconds delay { 0 }; // from the moment it is added

    bool operator==(const NotificationRequest&) const = default;
};

// A request waiting to be shown, with the moment it fires.
struct PendingNotification
{
    NotificationRequest request;
    QDateTime fireTime; // UTC

    bool operator==(const PendingNotification&) const = default;
};

enum class NotificationAuthorization
{
    notDetermined,
    denied,
    authorized
};

// The desktop's notification centre: pending requests survive a restart of the program. Main thread.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~NotificationCenter() override;

    virtual void add(const NotificationRequest& request) = 0;
    virtual QCoro::Task<QList<PendingNotification>> pendingRequests() = 0;
    // Identifiers that are not pending are ignored. Shown notifications are not touched.
    virtual void removePending(const QStringList& identifiers) = 0;
    virtual QCoro::Task<NotificationAuthorization> authorizationStatus() = 0;
};

} // namespace tarnwick::platform
