#pragma once

#include <coroutine>
#include <vector>

namespace tarnwick {

// Lets one flush run at a time, counts consecutive refused uploads and lets others wait until a
// running flush has ended. Used from the sink's thread only.
class FlushGate
{
public:
    bool begin();
    void end();
    int recordRejection() { return ++m_rejections; }
    void resetRejections() { m_rejections = 0; }
    bool isFlushing() const { return m_isFlushing; }
    int rejections() const { return m_rejections; }

    class IdleAwaiter
    {
    public:
        explicit IdleAwaiter(FlushGate& gate)
            : m_gate(gate)
        { }
        bool await_ready() const noexcept { return !m_gate.m_isFlushing; }
        void await_suspend(std::coroutine_handle<> waiter) { m_gate.m_idleWaiters.push_back(waiter); }
        void await_resume() const noexcept { }

    private:
        FlushGate& m_gate;
    };
    // Resumes at once when idle, else when the running flush ends.
    IdleAwaiter waitUntilIdle() { return IdleAwaiter(*this); }

private:
    bool m_isFlushing = false;
    int m_rejections = 0;
    std::vector<std::coroutine_handle<>> m_idleWaiters;
};

} // namespace tarnwick
