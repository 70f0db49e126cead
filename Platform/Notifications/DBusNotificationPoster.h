#pragma once

#include "Platform/Notifications/NotificationPoster.h"

#include <QString>
#include <optional>

namespace tarnwick::platform {

// Shows notifications through the freedesktop notification service (org.freedesktop.Notifications) on
// the session bus. A missing bus or service is logged; the notification is then lost.
class DBusNotificationPoster final : public NotificationPoster
{
public:
    // `appName` is the sender the notification server shows; `desktopEntry` the id of our .desktop file.
    DBusNotificationPoster(QString appName, QString desktopEntry);

    void post(const NotificationRequest& request) override;

private:
    bool serverReadsMarkup();

    QString m_appName;
    std::optional<bool> m_serverReadsMarkup;
    QString m_desktopEntry;
};

} // namespace tarnwick::platform
