#pragma once

#include <QVariantMap>

#include "TarnwickCore/Settings.h"

namespace tarnwick::ScheduleSettings {

// The skipped occurrences: schedule id (upper-case UUID text) → the occurrences' starts in seconds
// since 1970 UTC, ascending. A schedule with nothing skipped has no key.
inline const SettingKey<QVariantMap> skippedWindows {"schedules.skippedWindows", QVariantMap()};

} // namespace tarnwick::ScheduleSettings
