#pragma once

#include <QCoroTask>

namespace tarnwick {

struct EmergencyExitUse
{
    int remaining = 0; // exits left after this one
    bool countedByBackend = false; // false: the local monthly quota counted it

    bool operator==(const EmergencyExitUse&) const = default;
};

// Counts and spends emergency exits. Failures are thrown: SessionError::noEmergencyExitsLeft, or the
// backend's error unchanged.
class EmergencyExitCounting
{
public:
    virtual ~EmergencyExitCounting() = default;

    virtual QCoro::Task<int> remaining() = 0;
    virtual QCoro::Task<EmergencyExitUse> use() = 0;
};

} // namespace tarnwick
