#pragma once

#include "TarnwickApp/Sessions/EmergencyExitCounting.h"
#include "TarnwickApp/Sessions/SessionCompletionNotifying.h"
#include "TarnwickApp/Sessions/SessionEnforcing.h"
#include "TarnwickApp/Sessions/SessionHistorySyncing.h"
#include "TarnwickApp/Sessions/SessionRepository.h"

#include <QList>
#include <QObject>
#include <QPromise>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

namespace tarnwick::fakes {

// A session store in memory that can be told to fail.
class FakeSessionRepository final : public SessionRepository
{
public:
    std::optional<LockSession> fetchActive() override;
    QList<LockSession> fetchRecent(int limit) override;
    QList<LockSession> endedSince(const QDateTime& date) override;
    QCoro::Task<QList<BlockedTotal>> blockedTotalsSince(QDateTime date) override;
    QCoro::Task<QList<LockSession>> fetchUnsynced() override;
    void save(const LockSession& session) override;

    std::optional<LockSession> find(const QUuid& id) const;

    QList<LockSession> sessions; // in the order first saved
    QList<LockSession> saves; // every save, in order
    bool failSave = false;
    bool failFetchActive = false;
    bool failFetchRecent = false;
    bool failEndedSince = false;
    // While set, each read of the totals waits until answerHeldTotals answers it.
    bool holdTotals = false;
    qsizetype heldTotals() const { return m_held.size(); }
    // Answers the held read at `index` (in the order asked) with what the store holds now.
    void answerHeldTotals(qsizetype index);

private:
    struct HeldTotals
    {
        QDateTime since;
        std::shared_ptr<QPromise<QList<BlockedTotal>>> answer;
    };
    QList<HeldTotals> m_held;
};

// Records how the blocking was switched; `knock` reports a knock as a blocker would.
class FakeSessionEnforcing final : public SessionEnforcing
{
public:
    void apply(const LockSession& session) override;
    void clear() override;

    void knock(const SessionKnock& knock) { Q_EMIT knocked(knock); }

    QStringList calls; // "apply:<group name>", "clear"
    std::optional<LockSession> applied; // the session whose blocking is on
};

// Records what was handed over for upload; `acknowledge` plays the backend confirming a record.
class FakeSessionHistorySync final : public SessionHistorySyncing
{
public:
    void sync(const LockSession& session) override { uploads.append(session); }
    QCoro::Task<> syncPending() override;

    void acknowledge(const LockSession& session) { Q_EMIT synced(session); }

    QList<LockSession> uploads; // every session handed over for upload
    int syncPendingCount = 0;
};

// Opens a held emergency exit when the test says so.
class ExitGate final : public QObject
{
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// Emergency exits with a set answer or failure; `hold` keeps `use` waiting until `gate` opens.
class FakeEmergencyExits final : public EmergencyExitCounting
{
public:
    QCoro::Task<int> remaining() override;
    QCoro::Task<EmergencyExitUse> use() override;

    EmergencyExitUse answer { 2, false };
    std::exception_ptr failure;
    bool hold = false;
    ExitGate gate;
    int useCount = 0;
};

// Records the completion notifications asked for.
class FakeCompletionNotifier final : public SessionCompletionNotifying
{
public:
    void scheduleCompletion(const LockSession& session) override { scheduled.append(session); }
    void cancel(const LockSession& session) override { cancelled.append(session); }

    QList<LockSession> scheduled;
    QList<LockSession> cancelled;
};

} // namespace tarnwick::fakes
