#pragma once

#include "TarnwickApp/Presenters/ForegroundSwitching.h"

#include <functional>

namespace tarnwick {

namespace platform {
class Workspace;
}

// Brings this program's main window forward through Qt, and another application's windows through the
// workspace, which asks the window manager to show and activate them.
class WidgetForegroundSwitching final : public ForegroundSwitching
{
public:
    // `showMainWindow` builds the main window when the program runs without one yet (started in the
    // background) and brings it forward; empty: the main window is brought forward when it exists.
    explicit WidgetForegroundSwitching(
        platform::Workspace& workspace, std::function<void()> showMainWindow = {});

    bool bringApplicationForward(const QString& bundleID) override;
    void bringThisApplicationForward() override;

private:
    platform::Workspace& m_workspace;
    std::function<void()> m_showMainWindow;
};

} // namespace tarnwick
