/*
 * Replaces the session store, blocker, upload and emergency exits with state in memory. Saving
 * writes to one list of sessions; the queries filter and sort copies of it, and blocked totals are
 * worked out from endedSince. Two kinds of answer can be held back: totals by promises that the
 * test fulfils by index, and an emergency exit by a signal.
 */
#include "TarnwickApp/testing/FakeSessionSeams.h"

#include "TarnwickCore/CoreErrors.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <algorithm>

namespace tarnwick::fakes {
namespace {

[[noreturn]] void failStore()
{
    throw PersistenceError::noContainerLoaded(QStringLiteral("fake store failure"));
}

bool isEndedAndKept(const LockSession& s)
{
    return !s.isActive() && !s.isDiscarded;
}

} // namespace

std::optional<LockSession> FakeSessionRepository::fetchActive()
{
    if (failFetchActive)
        failStore();
    for (const LockSession& s : std::as_const(sessions)) {
        if (s.isActive())
            return s;
    }
    return std::nullopt;
}

QList<LockSession> FakeSessionRepository::fetchRecent(int limit)
{
    if (failFetchRecent)
        failStore();
    QList<LockSession> result;
    for (const LockSession& s : std::as_const(sessions)) {
        if (isEndedAndKept(s))
            result.append(s);
    }
    std::stable_sort(result.begin(), result.end(),
        [](const LockSession& a, const LockSession& b) { return a.startTime > b.startTime; });
    // Cut after sorting, so the newest stay: with starts at 9, 10 and 11 o'clock and a limit of 2,
    // the result is 11, 10.
    if (result.size() > limit)
        result.resize(limit);
    return result;
}

QList<LockSession> FakeSessionRepository::endedSince(const QDateTime& date)
{
    if (failEndedSince)
        failStore();
    QList<LockSession> result;
    for (const LockSession& s : std::as_const(sessions)) {
        // Compares the start, not the end: a session from 9:00 to 11:00 is left out for a date of
        // 10:00.
        if (isEndedAndKept(s) && s.startTime >= date)
            result.append(s);
    }
    return result;
}

QCoro::Task<QList<BlockedTotal>> FakeSessionRepository::blockedTotalsSince(QDateTime date)
{
    if (holdTotals) {
        auto answer = std::make_shared<QPromise<QList<BlockedTotal>>>();
        answer->start();
        // Queued before the coroutine suspends, so the test can reach the promise. Entries are not
        // removed once answered, so indexes stay valid and heldTotals() counts answered reads too.
        m_held.append({ date, answer });
        co_return co_await answer->future();
    }
    // Ended sessions only, so the time the totals are read at does not matter.
    co_return BlockedLeaderboard::totals(endedSince(date), date);
}

void FakeSessionRepository::answerHeldTotals(qsizetype index)
{
    const HeldTotals& held = m_held.at(index);
    // Reads may be answered in any order, so a later one can finish first. If failEndedSince is
    // set, the exception leaves through this call and the reader keeps waiting.
    held.answer->addResult(BlockedLeaderboard::totals(endedSince(held.since), held.since));
    held.answer->finish();
}

QCoro::Task<QList<LockSession>> FakeSessionRepository::fetchUnsynced()
{
    QList<LockSession> result;
    for (const LockSession& s : std::as_const(sessions)) {
        // Only the sync flag counts here, so active and discarded sessions are included.
        if (!s.historySynced)
            result.append(s);
    }
    std::stable_sort(result.begin(), result.end(),
        [](const LockSession& a, const LockSession& b) { return a.startTime < b.startTime; });
    co_return result;
}

void FakeSessionRepository::save(const LockSession& session)
{
    if (failSave)
        failStore();
    // Every version that gets past the failure check is kept here, while `sessions` holds the
    // latest for each id.
    saves.append(session);
    for (LockSession& s : sessions) {
        if (s.id == session.id) {
            s = session;
            return;
        }
    }
    sessions.append(session);
}

std::optional<LockSession> FakeSessionRepository::find(const QUuid& id) const
{
    for (const LockSession& s : sessions) {
        if (s.id == id)
            return s;
    }
    return std::nullopt;
}

void FakeSessionEnforcing::apply(const LockSession& session)
{
    calls.append(QStringLiteral("apply:") + session.groupName);
    applied = session;
}

void FakeSessionEnforcing::clear()
{
    calls.append(QStringLiteral("clear"));
    applied.reset();
}

QCoro::Task<> FakeSessionHistorySync::syncPending()
{
    ++syncPendingCount;
    co_return;
}

QCoro::Task<int> FakeEmergencyExits::remaining()
{
    if (failure)
        std::rethrow_exception(failure);
    co_return answer.remaining;
}

QCoro::Task<EmergencyExitUse> FakeEmergencyExits::use()
{
    // Counted before the wait and the failure, so a test can see the request while it is held.
    ++useCount;
    if (hold)
        co_await qCoro(&gate, &ExitGate::opened);
    if (failure)
        std::rethrow_exception(failure);
    co_return EmergencyExitUse(answer); // a copy: the task would move from a named member
}

} // namespace tarnwick::fakes
