#pragma once

#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Notifications/NotificationPoster.h"
#include "TarnwickCore/Clock.h"

#include <QString>
#include <memory>

namespace tarnwick::platform {

// The notification centre on a freedesktop desktop. The notification service shows notifications
// only when asked, so this keeps the pending requests itself, in a small JSON file so that they
// survive a restart, and posts each one when its time comes (at once, for one whose time passed
// while the program was not running). There is no permission prompt: notifications count as authorised.
class FreedesktopNotificationCenter final : public NotificationCenter
{
    Q_OBJECT

public:
    // The pending requests are kept at `storePath`, or at defaultStorePath() when it is empty;
    // `poster` is the session bus's notification service outside tests.
    FreedesktopNotificationCenter(NotificationPoster& poster, const Clock& clock, TimerFactory& timers,
        QString storePath = {}, QObject* parent = nullptr);
    ~FreedesktopNotificationCenter() override;

    // "pending-notifications.json" in the application's data folder.
    static QString defaultStorePath();

    void add(const NotificationRequest& request) override;
    QCoro::Task<QList<PendingNotification>> pendingRequests() override;
    void removePending(const QStringList& identifiers) override;
    QCoro::Task<NotificationAuthorization> authorizationStatus() override;

private:
    void load();
    void save();
    void reschedule();
    void deliverDue();

    NotificationPoster& m_poster;
    const Clock& m_clock;
    QString m_storePath;
    QList<PendingNotification> m_pending; // in the order they were added
    std::unique_ptr<RepeatingTimer> m_timer;
};

} // namespace tarnwick::platform
