#pragma once

#include "TarnwickApp/Sessions/SessionHistorySyncing.h"
#include "TarnwickApp/Sessions/SessionRepository.h"
#include "TarnwickApp/Shell/FeatureFlags.h"
#include "TarnwickCore/AppLanguage.h"
#include "TarnwickCore/SerialTaskQueue.h"
#include "TarnwickCore/SessionHistoryRecord.h"
#include "TarnwickCore/SessionHistoryRepository.h"

#include <QObject>
#include <exception>
#include <functional>

namespace tarnwick {

// The backend history row of a session, as this platform writes it.
SessionHistoryRecord historyRecord(const LockSession& session, AppPlatform platform);

// Uploads sessions to the account's history on the backend, one upload at a time in the order they
// were asked for, and only while the local store belongs to the signed-in account. Main thread.
class SessionHistorySync final : public SessionHistorySyncing
{
    Q_OBJECT

public:
    // `isStoreOwned` reads StoreOwnership::isOwnedBySignedInAccount; it is asked before every upload.
    SessionHistorySync(SessionRepository& repository, SessionHistoryRepository& historyRepository,
        const FeatureFlags& featureFlags, std::function<bool()> isStoreOwned, QObject* parent = nullptr);

    void sync(const LockSession& session) override;
    // Queues every session not yet synchronised, oldest first, and returns when they have run.
    QCoro::Task<> syncPending() override;
    // For the network monitor: a change to connected uploads what is pending.
    void syncIfTriggered(bool connected);

Q_SIGNALS:
    // An upload or the saving of its flag failed; the composition root reports it to analytics.
    void errorLogged(std::exception_ptr error);

private:
    quint64 queueUpload(const LockSession& session);
    QCoro::Task<> upload(LockSession session);

    SessionRepository& m_repository;
    SessionHistoryRepository& m_historyRepository;
    const FeatureFlags& m_featureFlags;
    std::function<bool()> m_isStoreOwned;
    SerialTaskQueue m_queue;
};

} // namespace tarnwick
