#pragma once

#include "Platform/Tray/TrayHost.h"

namespace tarnwick::platform::testing {

// A tray that comes and goes when the test says; none at first.
class FakeTrayHost final : public TrayHost
{
public:
    bool isPresent() const override { return m_present; }

    void setPresent(bool present)
    {
        if (present == m_present)
            return;
        m_present = present;
        Q_EMIT presenceChanged(present);
    }

private:
    bool m_present = false;
};

} // namespace tarnwick::platform::testing
