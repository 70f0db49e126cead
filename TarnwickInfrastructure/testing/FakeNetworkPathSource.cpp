/*
 * Keeps the callback given to start() and calls it directly from deliver(); start() itself sends
 * no first reading.
 */
#include "TarnwickInfrastructure/testing/FakeNetworkPathSource.h"

namespace tarnwick::test {

void FakeNetworkPathSource::start(std::function<void(bool satisfied)> onUpdate)
{
    m_onUpdate = std::move(onUpdate);
}

void FakeNetworkPathSource::deliver(bool satisfied)
{
    m_satisfied = satisfied;
    if (m_onUpdate)
        m_onUpdate(satisfied);
}

} // namespace tarnwick::test
