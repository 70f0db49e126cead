#pragma once

#include "TarnwickApp/Schedules/SessionSchedule.h"

#include <QList>

namespace tarnwick {

// What opens the program at the start of every switched-on schedule, so the schedule service can start
// the occurrence's session. Main thread.
class ScheduleWaking
{
public:
    virtual ~ScheduleWaking() = default;
    // Takes the whole list; acts on the switched-on schedules only. Never throws.
    virtual void update(const QList<SessionSchedule>& schedules) = 0;
    // Adds the starts of these switched-on schedules to those already set up, removing none: for when
    // the whole list could not be read. Never throws. One that keeps nothing between runs ignores it.
    virtual void add(const QList<SessionSchedule>& schedules) { Q_UNUSED(schedules); }
};

} // namespace tarnwick
