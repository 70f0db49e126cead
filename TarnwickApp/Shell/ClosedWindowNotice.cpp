/*
 * Sends a desktop notification when the window closes with no tray item shown, then records in the
 * settings that it has been sent. The record lives there and not in the object, so another
 * instance over the same settings stays silent too.
 */
#include "TarnwickApp/Shell/ClosedWindowNotice.h"

#include "Platform/Notifications/NotificationCenter.h"
#include "TarnwickApp/Shell/ShellSettings.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Settings.h"

namespace tarnwick {
namespace {

constexpr LocalizedText kClosedWindowTitle { "Mac", "closedWindow.notice.title",
    "Tarnwick is still running" };
constexpr LocalizedText kClosedWindowBody { "Mac", "closedWindow.notice.body",
    "It keeps your sessions, schedules and limits working. Start Tarnwick again to open its window; Quit "
    "in its menu ends it." };

} // namespace

ClosedWindowNotice::ClosedWindowNotice(
    std::shared_ptr<platform::NotificationCenter> notifications, Settings& settings)
    : m_notifications(std::move(notifications))
    , m_settings(settings)
{ }

void ClosedWindowNotice::windowClosed(bool trayShown)
{
    // A close with the tray shown returns without setting the flag, so a later close without a
    // tray still gets its notice.
    if (trayShown || m_settings.get(ShellSettings::hasShownClosedWindowNotice))
        return;
    m_notifications->add({ QString::fromLatin1(notificationIdentifier), kClosedWindowTitle.resolve(),
        kClosedWindowBody.resolve(), false, std::chrono::milliseconds(0) });
    m_settings.set(ShellSettings::hasShownClosedWindowNotice, true);
}

} // namespace tarnwick
