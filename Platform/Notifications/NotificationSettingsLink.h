#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tarnwick::platform {

// The desktop's own notification settings, where this desktop is one whose settings program is known.
class NotificationSettingsLink
{
public:
    virtual ~NotificationSettingsLink() = default;
    virtual bool isKnown() const = 0;
    // False when nothing could be started.
    virtual bool open() = 0;
};

// Chooses the settings program from XDG_CURRENT_DESKTOP and starts it with a fixed argument list.
class DesktopNotificationSettingsLink final : public NotificationSettingsLink
{
public:
    struct Command
    {
        QString program;
        QStringList arguments;
        bool operator==(const Command&) const = default;
    };
    using FindExecutable = std::function<QString(const QString& name)>;
    using Start = std::function<bool(const Command& command)>;

    // By default the desktop of this session, the executables on PATH, and a detached process.
    explicit DesktopNotificationSettingsLink(std::optional<QString> currentDesktop = std::nullopt,
        FindExecutable findExecutable = {}, Start start = {});

    // The command for a colon-separated XDG_CURRENT_DESKTOP, when its program is installed.
    static std::optional<Command> commandFor(
        const QString& currentDesktop, const FindExecutable& findExecutable);

    bool isKnown() const override { return m_command.has_value(); }
    bool open() override;

private:
    std::optional<Command> m_command;
    Start m_start;
};

} // namespace tarnwick::platform
