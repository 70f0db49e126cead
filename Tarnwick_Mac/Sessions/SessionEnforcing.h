#pragma once

#include <functional>

#include "Tarnwick_Mac/Sessions/LockSession.h"
#include "Tarnwick_Mac/Sessions/SessionKnock.h"

namespace tarnwick {

// Switches the blocking of a session on and off, and reports the knocks of its blockers.
class SessionEnforcing
{
public:
    using KnockHandler = std::function<void(const SessionKnock&)>;

    virtual ~SessionEnforcing() = default;

    virtual KnockHandler onKnock() const = 0;
    virtual void setOnKnock(KnockHandler handler) = 0;
    virtual void apply(const LockSession& session) = 0;
    virtual void clear() = 0;
};

} // namespace tarnwick
