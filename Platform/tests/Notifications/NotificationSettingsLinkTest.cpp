/*
 * Checks which settings program is chosen for a desktop name and that opening starts that program.
 * The program lookup and the launcher are passed in as functions, so the tests need no installed
 * desktop and start nothing. A command comes about only when the desktop is known and the lookup
 * finds its program.
 */
#include "Platform/Notifications/NotificationSettingsLink.h"

#include <gtest/gtest.h>

namespace tarnwick::platform {
namespace {

using Command = DesktopNotificationSettingsLink::Command;

TEST(NotificationSettingsLink, EachKnownDesktopOpensItsOwnPanelWhenItsProgramIsInstalled)
{
    const QStringList installed { QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings"),
        QStringLiteral("xfce4-notifyd-config") };
    // An empty string is the answer for a program that is not installed.
    const auto find = [&installed](const QString& name) -> QString {
        return installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    };
    struct Row
    {
        const char* desktop;
        std::optional<Command> command;
    };
    // The name may be a colon-separated list, as in "ubuntu:GNOME", and its case does not matter,
    // as "xfce" shows. Rows with nullopt expect no command at all.
    const Row rows[] = {
        { "GNOME",
            Command {
                QStringLiteral("/usr/bin/gnome-control-center"), { QStringLiteral("notifications") } } },
        { "ubuntu:GNOME",
            Command {
                QStringLiteral("/usr/bin/gnome-control-center"), { QStringLiteral("notifications") } } },
        { "KDE",
            Command { QStringLiteral("/usr/bin/systemsettings"), { QStringLiteral("kcm_notifications") } } },
        { "xfce", Command { QStringLiteral("/usr/bin/xfce4-notifyd-config"), {} } },
        { "MATE", std::nullopt }, // known, but its program is not installed
        { "sway", std::nullopt },
        { "", std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.desktop);
        EXPECT_EQ(
            DesktopNotificationSettingsLink::commandFor(QString::fromLatin1(row.desktop), find), row.command);
    }
}

TEST(NotificationSettingsLink, OpensOnlyAKnownDesktopsProgram)
{
    QList<Command> started;
    // Records the command instead of running it; true reports a successful start.
    const auto start = [&started](const Command& command) {
        started.append(command);
        return true;
    };
    // Finds whatever it is asked for, so a refusal below can come only from the desktop being
    // unknown.
    const auto find = [](const QString& name) -> QString { return QStringLiteral("/usr/bin/") + name; };
    DesktopNotificationSettingsLink gnome(QStringLiteral("GNOME"), find, start);
    EXPECT_TRUE(gnome.isKnown());
    EXPECT_TRUE(gnome.open());
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started.first().program, QStringLiteral("/usr/bin/gnome-control-center"));

    DesktopNotificationSettingsLink unknown(QStringLiteral("openbox"), find, start);
    EXPECT_FALSE(unknown.isKnown());
    EXPECT_FALSE(unknown.open());
    // Still the one GNOME command: the failed open() did not reach the launcher.
    EXPECT_EQ(started.size(), 1);
}

} // namespace
} // namespace tarnwick::platform
