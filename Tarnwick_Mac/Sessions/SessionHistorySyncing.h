#pragma once

#include <QCoroTask>
#include <functional>

#include "Tarnwick_Mac/Sessions/LockSession.h"

namespace tarnwick {

// Uploads sessions to the backend's session history.
class SessionHistorySyncing
{
public:
    // Called once a session's record reached the backend; may throw (a store error), which the sync reports.
    using SyncedHandler = std::function<void(const LockSession&)>;

    virtual ~SessionHistorySyncing() = default;

    virtual SyncedHandler onSynced() const = 0;
    virtual void setOnSynced(SyncedHandler handler) = 0;
    // Queues the upload and returns at once.
    virtual void sync(const LockSession& session) = 0;
    // Uploads every session not yet synchronised.
    virtual QCoro::Task<> syncPending() = 0;
};

} // namespace tarnwick
