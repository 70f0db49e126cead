#pragma once

#include "TarnwickApp/Schedules/SessionSchedule.h"

#include <QList>
#include <QUuid>

namespace tarnwick {

// Where the schedules are kept. Every operation may throw the store's error. Main thread only.
class ScheduleRepository
{
public:
    virtual ~ScheduleRepository() = default;

    // Every schedule, oldest creation first.
    virtual QList<SessionSchedule> fetchAll() = 0;
    // Updates the schedule with the same id in place, or adds it.
    virtual void save(const SessionSchedule& schedule) = 0;
    // Throws PersistenceError::recordNotFound when no schedule has the id.
    virtual void remove(const QUuid& id) = 0;
};

} // namespace tarnwick
