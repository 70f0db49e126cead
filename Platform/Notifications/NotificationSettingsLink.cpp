/*
 * Finds the program that shows the desktop's notification settings and starts it on request. The
 * constructor settles the command once, through commandFor(), which matches the session's desktop
 * names against a table; open() only runs the stored result. Looking up and starting programs are
 * functions the caller may replace.
 */
#include "Platform/Notifications/NotificationSettingsLink.h"

#include <QProcess>
#include <QStandardPaths>

namespace tarnwick::platform {

namespace {

struct DesktopSettingsProgram
{
    const char* desktop;
    const char* program;
    // Null when the program is started without an argument.
    const char* panel;
};

// Each desktop's settings program and the argument that opens its notifications panel.
constexpr DesktopSettingsProgram kSettingsPrograms[] = {
    { "GNOME", "gnome-control-center", "notifications" },
    { "Unity", "gnome-control-center", "notifications" },
    { "KDE", "systemsettings", "kcm_notifications" },
    { "XFCE", "xfce4-notifyd-config", nullptr },
    { "MATE", "mate-notification-properties", nullptr },
    { "Cinnamon", "cinnamon-settings", "notifications" },
    { "Budgie", "gnome-control-center", "notifications" },
};

} // namespace

DesktopNotificationSettingsLink::DesktopNotificationSettingsLink(
    std::optional<QString> currentDesktop, FindExecutable findExecutable, Start start)
    : m_start(start ? std::move(start) : [](const Command& command) {
        return QProcess::startDetached(command.program, command.arguments);
    })
{
    if (!findExecutable)
        findExecutable = [](const QString& name) { return QStandardPaths::findExecutable(name); };
    // The environment counts only when no desktop was passed. An empty string that was passed is
    // kept, holds no names and so gives no command.
    m_command
        = commandFor(currentDesktop.value_or(qEnvironmentVariable("XDG_CURRENT_DESKTOP")), findExecutable);
}

std::optional<DesktopNotificationSettingsLink::Command> DesktopNotificationSettingsLink::commandFor(
    const QString& currentDesktop, const FindExecutable& findExecutable)
{
    // Names are tried in the order given. For "ubuntu:GNOME" the first matches no row, and the
    // second gives gnome-control-center with the argument "notifications".
    for (const QString& name : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        for (const DesktopSettingsProgram& known : kSettingsPrograms) {
            if (name.compare(QLatin1String(known.desktop), Qt::CaseInsensitive) != 0)
                continue;
            const QString path = findExecutable(QString::fromLatin1(known.program));
            // A known desktop without its program does not end the search, as a later name may
            // have one that is installed.
            if (path.isEmpty())
                continue;
            Command command { path, {} };
            if (known.panel)
                command.arguments << QString::fromLatin1(known.panel);
            return command;
        }
    }
    return std::nullopt;
}

bool DesktopNotificationSettingsLink::open()
{
    // Without a command this is false and m_start is not called.
    return m_command && m_start(*m_command);
}

} // namespace tarnwick::platform
