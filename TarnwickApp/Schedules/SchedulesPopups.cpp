/*
 * Builds the popup value for the schedule editor, with a key derived from the edited schedule's id
 * or from no id for a new one.
 */
#include "TarnwickApp/Schedules/SchedulesPopups.h"

namespace tarnwick::SchedulesPopups {

AppPopup editSchedule(std::optional<SessionSchedule> schedule)
{
    if (!schedule)
        return AppPopup::keyed(
            Id::editSchedule, AppPopup::keyOf(std::nullopt), QStringLiteral("create_schedule"));
    // Read before the schedule is moved into the payload below.
    const QString key = AppPopup::keyOf(schedule->id);
    return AppPopup::keyed(
        Id::editSchedule, key, QStringLiteral("edit_schedule"), SharedPayload::of(std::move(*schedule)));
}

} // namespace tarnwick::SchedulesPopups
