#pragma once

#include <QObject>

namespace tarnwick::platform {

// The piece of the desktop's own shell the program needs to see native Wayland windows there (the
// GNOME Shell extension), and whether it runs. Main thread only.
class DesktopExtension : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        // This desktop needs none: its windows are seen without one (or not at all, nothing to ask).
        NotNeeded,
        // Not known yet: the desktop has not answered.
        Unknown,
        // Not installed, or installed after the desktop started (it is found at the next login).
        Missing,
        // Installed, turned off.
        Disabled,
        Enabled,
    };

    using QObject::QObject;
    ~DesktopExtension() override;

    virtual State state() const = 0;
    // Asks the desktop to turn the extension on, on the user's word; the state follows.
    virtual void enable() = 0;

Q_SIGNALS:
    void stateChanged();
};

// For desktops that need no extension.
class NoDesktopExtension final : public DesktopExtension
{
    Q_OBJECT

public:
    using DesktopExtension::DesktopExtension;
    State state() const override { return State::NotNeeded; }
    void enable() override { }
};

} // namespace tarnwick::platform
