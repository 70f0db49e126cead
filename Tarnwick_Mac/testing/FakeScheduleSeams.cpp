/*
 * Keeps schedules in a plain list and answers process runs from a test's script. The store
 * rethrows a preset exception before it touches the list, so a failed call changes nothing. The
 * runner records a call first, may then wait on its own signal, and only afterwards works out the
 * answer.
 */
#include "Tarnwick_Mac/testing/FakeScheduleSeams.h"

#include <QCoroSignal>
#include <QPointer>

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Uuid.h"

namespace tarnwick::fakes {

QList<SessionSchedule> FakeScheduleRepository::fetchAll()
{
    if (fetchFailure)
        std::rethrow_exception(fetchFailure);
    QList<SessionSchedule> sorted = schedules;
    // A stable sort keeps schedules with equal createdAt in the order they were first saved.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SessionSchedule& a, const SessionSchedule& b) { return a.createdAt < b.createdAt; });
    return sorted;
}

void FakeScheduleRepository::save(const SessionSchedule& schedule)
{
    if (saveFailure)
        std::rethrow_exception(saveFailure);
    ++saveCount;
    for (SessionSchedule& stored : schedules) {
        if (stored.id == schedule.id) {
            stored = schedule;
            return;
        }
    }
    schedules.append(schedule);
}

void FakeScheduleRepository::remove(const QUuid& id)
{
    if (removeFailure)
        std::rethrow_exception(removeFailure);
    const qsizetype removed = schedules.removeIf([&](const SessionSchedule& s) { return s.id == id; });
    // Unlike save, which appends an unknown id, removing one throws.
    if (removed == 0)
        throw PersistenceError::recordNotFound(QStringLiteral("ScheduleEntityCD"), uuidString(id), QStringLiteral("id"));
}

QCoro::Task<platform::ProcessResult> FakeAsyncProcessRunner::run(QString program, QStringList arguments)
{
    calls.append({program, arguments});
    if (hold) {
        // The runner can be destroyed during the wait, so members are touched afterwards only if
        // this pointer is still set.
        QPointer<FakeAsyncProcessRunner> self(this);
        ++m_waiting;
        co_await qCoro(this, &FakeAsyncProcessRunner::released);
        if (!self)
            co_return platform::ProcessResult {};
        --m_waiting;
    }
    platform::ProcessResult result = answer ? answer(program, arguments) : platform::ProcessResult {0, {}};
    co_return result;
}

QList<QStringList> FakeAsyncProcessRunner::userCalls() const
{
    QList<QStringList> lists;
    for (const Call& call : calls) {
        QStringList arguments = call.arguments;
        // value(0) gives an empty string for an empty list, so a call without arguments passes
        // through unchanged.
        if (arguments.value(0) == QStringLiteral("--user"))
            arguments.removeFirst();
        lists.append(arguments);
    }
    return lists;
}

} // namespace tarnwick::fakes
