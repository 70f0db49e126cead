#pragma once

#include "Tarnwick_Mac/Presenters/ForegroundSwitching.h"

namespace tarnwick {

namespace platform {
class Workspace;
}

// Brings this program's main window forward through Qt, and another application's windows through the
// workspace, which asks the window manager to show and activate them.
class WidgetForegroundSwitching final : public ForegroundSwitching
{
public:
    explicit WidgetForegroundSwitching(platform::Workspace& workspace);

    bool bringApplicationForward(const QString& bundleID) override;
    void bringThisApplicationForward() override;

private:
    platform::Workspace& m_workspace;
};

} // namespace tarnwick
