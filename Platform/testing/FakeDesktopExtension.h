#pragma once

#include "Platform/Workspace/DesktopBridge/DesktopExtension.h"

namespace tarnwick::platform {

// A desktop extension whose state the test sets; enable() is counted and turns it on when the test
// says it may.
class FakeDesktopExtension final : public DesktopExtension
{
    Q_OBJECT

public:
    explicit FakeDesktopExtension(State state = State::NotNeeded, QObject* parent = nullptr)
        : DesktopExtension(parent)
        , m_state(state)
    { }

    State state() const override { return m_state; }
    void enable() override
    {
        ++enableCalls;
        if (enableTurnsOn)
            setState(State::Enabled);
    }

    void setState(State state)
    {
        if (state == m_state)
            return;
        m_state = state;
        Q_EMIT stateChanged();
    }

    int enableCalls = 0;
    bool enableTurnsOn = false;

private:
    State m_state;
};

} // namespace tarnwick::platform
