/*
 * Keeps schedules in a list in memory, where saving replaces the entry with the same id or appends
 * a new one. Each method first rethrows its own failure if one is set, so a failing call changes
 * nothing.
 */
#include "TarnwickApp/testing/FakeScheduleSeams.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Uuid.h"

namespace tarnwick::fakes {

QList<SessionSchedule> FakeScheduleRepository::fetchAll()
{
    if (fetchFailure)
        std::rethrow_exception(fetchFailure);
    QList<SessionSchedule> sorted = schedules;
    // Oldest first; the stable sort leaves schedules with equal creation times in the order first
    // saved.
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
    // Removing an id that is not stored is an error, so a second removal throws.
    if (removed == 0)
        throw PersistenceError::recordNotFound(
            QStringLiteral("ScheduleEntityCD"), uuidString(id), QStringLiteral("id"));
}

} // namespace tarnwick::fakes
