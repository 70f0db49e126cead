#pragma once

#include "TarnwickInfrastructure/Network/NetworkPathSource.h"

#include <functional>

namespace tarnwick::test {

// A network path that the test sets and whose updates it delivers by hand.
class FakeNetworkPathSource final : public NetworkPathSource
{
public:
    explicit FakeNetworkPathSource(bool satisfied = true)
        : m_satisfied(satisfied)
    { }

    bool isSatisfied() const override { return m_satisfied; }
    void start(std::function<void(bool satisfied)> onUpdate) override;

    bool isStarted() const { return bool(m_onUpdate); }
    // Sets the current reading and, once started, delivers it as an update.
    void deliver(bool satisfied);

private:
    bool m_satisfied;
    std::function<void(bool)> m_onUpdate;
};

} // namespace tarnwick::test
