#pragma once

#include "Platform/Autostart/LoginItem.h"

namespace tarnwick::platform::testing {

// Keeps the state in memory; `succeeds` decides whether a change is made.
class FakeLoginItem final : public LoginItem
{
public:
    State current = State::disabled;
    bool succeeds = true;
    int changes = 0;

    State state() const override { return current; }
    bool setEnabled(bool enabled) override
    {
        ++changes;
        if (!succeeds)
            return false;
        current = enabled ? State::enabled : State::disabled;
        return true;
    }
};

} // namespace tarnwick::platform::testing
