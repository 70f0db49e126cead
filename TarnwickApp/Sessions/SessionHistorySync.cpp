/*
 * Uploads sessions to the history backend and signals which ones are done. A single session enters
 * through sync(), while syncPending() fetches the unsynced ones from the repository; both go
 * through queueUpload() to upload(), which emits synced on success. Waits can outlast this object,
 * so code resuming after one checks a QPointer before touching members.
 */
#include "TarnwickApp/Sessions/SessionHistorySync.h"

#include "TarnwickAuth/AuthError.h"

#include <QPointer>

namespace tarnwick {

SessionHistoryRecord historyRecord(const LockSession& session, AppPlatform platform)
{
    SessionHistoryRecord record;
    record.sessionId = session.id;
    record.startTime = session.startTime;
    record.endTime = session.endTime;
    record.goalMinutes = session.goalMinutes;
    record.sessionType = RawSessionType::applock;
    record.itemCategoryId = 1;
    record.appBlockCount = int(session.apps.size());
    record.appBlockType = session.blockType;
    record.context = session.scheduleId ? QStringLiteral("Scheduled") : QStringLiteral("Custom");
    record.platform = toString(platform);
    record.startSource = toString(session.startSource());
    // Without an outcome, endReason is not set here.
    if (session.outcome) {
        switch (*session.outcome) {
        case LockSession::Outcome::completed:
            record.endReason = toString(SessionEndReason::goalReached);
            break;
        case LockSession::Outcome::unlocked:
        // Both count as manual; lockMode below still separates them, because only a session
        // without a goal is unlocked.
        case LockSession::Outcome::endedEarly:
            record.endReason = toString(SessionEndReason::manual);
            break;
        case LockSession::Outcome::emergency:
            record.endReason = toString(SessionEndReason::emergencyExit);
            break;
        }
    }
    record.lockMode = session.goalMinutes ? QStringLiteral("timed") : QStringLiteral("open_ended");
    return record;
}

SessionHistorySync::SessionHistorySync(SessionRepository& repository,
    SessionHistoryRepository& historyRepository, const FeatureFlags& featureFlags,
    std::function<bool()> isStoreOwned, QObject* parent)
    : SessionHistorySyncing(parent)
    , m_repository(repository)
    , m_historyRepository(historyRepository)
    , m_featureFlags(featureFlags)
    , m_isStoreOwned(std::move(isStoreOwned))
{ }

void SessionHistorySync::sync(const LockSession& session)
{
    queueUpload(session);
}

// The queued task holds its own copy of the session and does nothing if this object is gone when
// it runs. The returned number is what syncPending() waits on.
quint64 SessionHistorySync::queueUpload(const LockSession& session)
{
    QPointer<SessionHistorySync> self(this);
    return m_queue.enqueue([self, session]() -> QCoro::Task<> {
        if (self)
            co_await self->upload(session);
    });
}

// Taken by value so that the coroutine keeps its own copy across the wait.
QCoro::Task<> SessionHistorySync::upload(LockSession session)
{
    // Checked again for each upload, as ownership may have changed since queueing. An unset
    // function counts as not owned.
    if (!m_isStoreOwned || !m_isStoreOwned())
        co_return;
    // With the flag off nothing is sent, yet synced is still emitted.
    if (m_featureFlags.sessionHistorySyncEnabled) {
        QPointer<SessionHistorySync> self(this);
        try {
            co_await m_historyRepository.upsertSession(historyRecord(session, AppPlatform::desktopMac));
        } catch (const AuthError& error) {
            // Being signed out is not logged as an error. Either way synced is not emitted for a
            // failed upload.
            if (self && error.kind() != AuthError::Kind::unauthenticated)
                Q_EMIT errorLogged(std::current_exception());
            co_return;
        } catch (...) {
            if (self)
                Q_EMIT errorLogged(std::current_exception());
            co_return;
        }
        if (!self)
            co_return;
    }
    Q_EMIT synced(session);
}

QCoro::Task<> SessionHistorySync::syncPending()
{
    if (!m_isStoreOwned || !m_isStoreOwned())
        co_return;
    QPointer<SessionHistorySync> self(this);
    QList<LockSession> pending;
    try {
        pending = co_await m_repository.fetchUnsynced();
    } catch (...) {
        // A failed fetch ends the run without emitting errorLogged.
        co_return;
    }
    if (!self || pending.isEmpty())
        co_return;
    quint64 last = 0;
    for (const LockSession& session : pending)
        last = queueUpload(session);
    // Waits on the last number only: with three sessions pending, that of the third.
    co_await m_queue.waitUntilDone(last);
}

void SessionHistorySync::syncIfTriggered(bool connected)
{
    if (!connected)
        return;
    // The returned task is dropped on purpose: a QCoro::Task starts at once and runs on without
    // its handle.
    syncPending();
}

} // namespace tarnwick
