#pragma once

#include "Platform/Workspace/Workspace.h"

namespace tarnwick::platform {

// The workspace where neither an X display opens nor the Wayland compositor lists windows: it sees no
// application,
// so nothing is hidden or quit. The program still runs; blocking simply has nothing to act on.
class UnavailableWorkspace final : public Workspace
{
    Q_OBJECT

public:
    using Workspace::Workspace;

    QList<RunningApplication> runningApplications() const override { return {}; }
    std::optional<RunningApplication> frontmostApplication() const override { return std::nullopt; }
    bool hide(const RunningApplication&) override { return false; }
    bool terminate(const RunningApplication&) override { return false; }
    bool activate(const RunningApplication&) override { return false; }
};

} // namespace tarnwick::platform
