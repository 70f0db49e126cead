#pragma once

#include "Platform/Workspace/Workspace.h"

#include <QStringList>
#include <memory>

namespace tarnwick::platform {

struct WlrToplevelWorkspaceOptions
{
    // Empty: the compositor named by $WAYLAND_DISPLAY.
    QString displayName;
    // Where desktop entries are looked up; empty: the XDG application folders.
    QStringList applicationFolders;
    // Given to this process's own windows (their app id is the program's desktop file name).
    QString ownIdentifier;
};

// The workspace of a wlroots compositor (sway, labwc, Wayfire, Hyprland...) through its foreign
// toplevel protocol: the toplevels grouped by app id, named through their desktop entries by the same
// rule as on X11, the activated one frontmost. The protocol names no process, so process ids are 0 and
// quitting asks the windows to close. Called on the main thread only; the watching and the hiding on
// sight run on a thread of the workspace's own with its own connection, so a busy main thread never
// delays them.
class WlrToplevelWorkspace final : public Workspace
{
    Q_OBJECT

public:
    // Throws PlatformUnavailableError when no compositor can be reached or it lacks the protocol.
    static std::unique_ptr<WlrToplevelWorkspace> open(WlrToplevelWorkspaceOptions options);
    ~WlrToplevelWorkspace() override;

    QList<RunningApplication> runningApplications() const override;
    std::optional<RunningApplication> frontmostApplication() const override;
    bool hide(const RunningApplication& application) override;
    bool terminate(const RunningApplication& application) override;
    bool activate(const RunningApplication& application) override;
    void restoreHiddenWindows() override;
    void setHideOnSight(HideRule rule) override;

private:
    struct Private;
    explicit WlrToplevelWorkspace(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace tarnwick::platform
