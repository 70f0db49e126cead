#pragma once

#include <memory>

namespace tarnwick {

class Settings;

namespace platform {
class NotificationCenter;
}

// Says once, in a desktop notification, that the program goes on running (and enforcing) after its
// window closed on a desktop with no tray to show it, and how to open the window again.
class ClosedWindowNotice final
{
public:
    static constexpr const char* notificationIdentifier = "tarnwick.closedWindow";

    ClosedWindowNotice(std::shared_ptr<platform::NotificationCenter> notifications, Settings& settings);

    // The main window was closed; `trayShown`: the program's tray item is there to bring it back.
    void windowClosed(bool trayShown);

private:
    std::shared_ptr<platform::NotificationCenter> m_notifications;
    Settings& m_settings;
};

} // namespace tarnwick
