#pragma once

#include "TarnwickApp/Sessions/BlockedTotals.h"
#include "TarnwickApp/Sessions/LockSession.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <optional>

namespace tarnwick {

// The local store of sessions. Every operation may throw the store's error.
class SessionRepository
{
public:
    virtual ~SessionRepository() = default;

    // The running session, if any.
    virtual std::optional<LockSession> fetchActive() = 0;
    // Ended, non-discarded sessions, newest start first.
    virtual QList<LockSession> fetchRecent(int limit) = 0;
    // Ended, non-discarded sessions that started at or after `date`.
    virtual QList<LockSession> endedSince(const QDateTime& date) = 0;
    // BlockedLeaderboard's rows for the sessions endedSince(date) returns; may answer later.
    virtual QCoro::Task<QList<BlockedTotal>> blockedTotalsSince(QDateTime date) = 0;
    // Sessions the backend's history does not hold yet, oldest start first; may answer later.
    virtual QCoro::Task<QList<LockSession>> fetchUnsynced() = 0;
    // Inserts or updates by id.
    virtual void save(const LockSession& session) = 0;
};

} // namespace tarnwick
