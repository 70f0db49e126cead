#pragma once

#include <QString>

namespace tarnwick {

// Brings windows forward on the user's request from a panel. Main thread.
class ForegroundSwitching
{
public:
    virtual ~ForegroundSwitching() = default;
    // Unhides and activates the first running instance of the application; false when none runs or
    // the desktop refuses.
    virtual bool bringApplicationForward(const QString& bundleID) = 0;
    // Activates this program and brings its main window to the front, when it has one.
    virtual void bringThisApplicationForward() = 0;
};

} // namespace tarnwick
