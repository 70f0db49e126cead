#pragma once

#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Sessions/SessionRepository.h"
#include "TarnwickInfrastructure/Store/DomainConvertible.h"
#include "TarnwickInfrastructure/Store/SessionStoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreRepository.h"
#include "TarnwickInfrastructure/Store/UnreadableRowReporter.h"

#include <memory>
#include <optional>

namespace tarnwick {

class AnalyticsHub;
class StoreConnection;
class StoreReadWorker;

// A session row read back. Required: id, groupId, startTime, blockType ("allow" or "block", exactly)
// and appsJSON; the website lists and allowed apps that cannot be read are empty, an unknown outcome
// is none.
template <> struct DomainConversion<SessionStoreEntity>
{
    using DomainModel = LockSession;
    static LockSession toDomain(const SessionStoreEntity& row);
};

// Every session ever started, one "Session" row each, kept until the whole store is wiped. A row that
// cannot be read is left out of every fetch (reported once to analytics) and left as it is in the
// store. Main thread only.
class SessionStoreRepository final : public StoreRepository, public SessionRepository
{
public:
    SessionStoreRepository(PersistenceService& persistenceService, AnalyticsHub& analytics);
    ~SessionStoreRepository() override;

    // The running session that started last.
    std::optional<LockSession> fetchActive() override;
    // A limit of 0 or below returns them all.
    QList<LockSession> fetchRecent(int limit) override;
    // By start time: a session that started before `date` is not returned, whenever it ended.
    QList<LockSession> endedSince(const QDateTime& date) override;
    // One aggregate query, on a worker thread with a connection of its own when the store is a file.
    // Rows left out of the fetches (no id, no group, an unknown kind, apps that cannot be read) are
    // left out here too.
    QCoro::Task<QList<BlockedTotal>> blockedTotalsSince(QDateTime date) override;
    // Running and discarded sessions included. Read like blockedTotalsSince: on the worker when the
    // store is a file.
    QCoro::Task<QList<LockSession>> fetchUnsynced() override;
    void save(const LockSession& session) override;

    std::optional<SessionStoreEntity> findEntity(const QUuid& id);

    static SessionStoreEntity toEntity(const LockSession& session);
    // The query behind blockedTotalsSince, on any connection to the store.
    static QList<BlockedTotal> blockedTotalsSince(StoreConnection& connection, const QDateTime& date);

private:
    QList<LockSession> fetchSessions(const FetchRequest& request);

    StoreReadWorker& reads();

    // Shared so that a read answered by the worker after this object is gone finds it gone.
    std::shared_ptr<UnreadableRowReporter> m_unreadableRows;
    std::unique_ptr<StoreReadWorker> m_reads; // made at the first read that needs it
};

} // namespace tarnwick
