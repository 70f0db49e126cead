#include "TarnwickApp/Schedules/ScheduleError.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {

namespace {

const char* const kNames[] = { "invalid", "groupMissing", "tooManyForGroup", "tooManyActive", "overlaps" };

} // namespace

QString ScheduleError::id() const
{
    switch (m_kind) {
    case Kind::invalid:
        return QStringLiteral("schedule_invalid");
    case Kind::groupMissing:
        return QStringLiteral("schedule_group_missing");
    case Kind::tooManyForGroup:
        return QStringLiteral("schedule_too_many_for_group");
    case Kind::tooManyActive:
        return QStringLiteral("schedule_too_many_active");
    case Kind::overlaps:
        return QStringLiteral("schedule_overlaps");
    }
    return {};
}

QString ScheduleError::message() const
{
    switch (m_kind) {
    case Kind::invalid:
        return localized("Mac", "schedules.error.invalid",
            "Pick at least one day, and a length between 15 minutes and 23 hours.");
    case Kind::groupMissing:
        return localized("Mac", "schedules.error.groupMissing", "Pick an app group for the schedule.");
    case Kind::tooManyForGroup:
        return localized(
            "Mac", "schedules.error.tooManyForGroup", "An app group can have %1 schedules at most.")
            .arg(maximumPerGroup);
    case Kind::tooManyActive:
        return localized("Mac", "schedules.error.tooManyActive",
            "You can have %1 schedules on at once. Turn one off first.")
            .arg(maximumActive);
    case Kind::overlaps:
        return localized("Mac", "schedules.error.overlaps",
            "This overlaps another schedule that's on. Change its days or times.");
    }
    return {};
}

QString ScheduleError::details() const
{
    return QStringLiteral("ScheduleError.") + QString::fromLatin1(kNames[int(m_kind)]);
}

} // namespace tarnwick
