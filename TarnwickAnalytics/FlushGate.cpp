/*
 * Claims the gate in begin() and, in end(), frees it and resumes the coroutines parked meanwhile.
 */
#include "TarnwickAnalytics/FlushGate.h"

namespace tarnwick {

bool FlushGate::begin()
{
    if (m_isFlushing)
        return false;
    m_isFlushing = true;
    return true;
}

void FlushGate::end()
{
    m_isFlushing = false;
    // The list is moved out first because a resumed coroutine may wait again and append to
    // m_idleWaiters during the loop.
    auto waiters = std::move(m_idleWaiters);
    m_idleWaiters.clear();
    for (auto waiter : waiters)
        waiter.resume();
}

} // namespace tarnwick
