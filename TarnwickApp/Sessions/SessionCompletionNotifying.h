#pragma once

#include "TarnwickApp/Sessions/LockSession.h"

namespace tarnwick {

// The notification that a timed session reached its goal. Neither operation fails.
class SessionCompletionNotifying
{
public:
    virtual ~SessionCompletionNotifying() = default;

    virtual void scheduleCompletion(const LockSession& session) = 0;
    virtual void cancel(const LockSession& session) = 0;
};

} // namespace tarnwick
