#pragma once

#include "Tarnwick_Mac/Presenters/ForegroundSwitching.h"

namespace tarnwick {

// Brings this program's main window forward through Qt. Another program's windows are the window
// manager's to raise: bringing them forward is refused (false).
class WidgetForegroundSwitching final : public ForegroundSwitching
{
public:
    bool bringApplicationForward(const QString& bundleID) override;
    void bringThisApplicationForward() override;
};

} // namespace tarnwick
