#pragma once

#include "Platform/Workspace/Workspace.h"

#include <memory>

namespace tarnwick::platform {

// A Wayland session with XWayland: the X11 workspace sees the X clients, a Wayland one the native
// windows, and this one shows both as one. Handles from the Wayland side carry a tag, so each request
// goes to the side that owns the application. A compositor lists XWayland's windows among its own too,
// named from their X class, which is what the X11 side names them from: so a Wayland-side application
// whose identifier the X11 side also runs is taken for XWayland's and left to the X11 side, and each
// window is handled once. Frontmost comes from the side that last reported an activation.
class CombinedWorkspace final : public Workspace
{
    Q_OBJECT

public:
    CombinedWorkspace(
        std::unique_ptr<Workspace> x11, std::unique_ptr<Workspace> wayland, QObject* parent = nullptr);
    ~CombinedWorkspace() override;

    QList<RunningApplication> runningApplications() const override;
    std::optional<RunningApplication> frontmostApplication() const override;
    bool hide(const RunningApplication& application) override;
    bool terminate(const RunningApplication& application) override;
    bool activate(const RunningApplication& application) override;
    void restoreHiddenWindows() override;
    // The X11 side's: Wayland windows cannot be named again after a restart.
    QList<quint64> hiddenWindows() const override;
    void adoptHiddenWindows(const QList<quint64>& windows) override;
    void setHideOnSight(HideRule rule) override;

    // Marks handles of the Wayland side; X11 handles stay below it.
    static constexpr quint64 waylandTag = quint64(1) << 62;

private:
    bool isXWaylandMirror(const RunningApplication& application) const;
    std::optional<RunningApplication> fromWayland(const RunningApplication& application) const;
    static bool ownedByWayland(const RunningApplication& application);
    static RunningApplication untagged(RunningApplication application);

    std::unique_ptr<Workspace> m_x11;
    std::unique_ptr<Workspace> m_wayland;
    bool m_waylandActiveLast = false;
};

} // namespace tarnwick::platform
