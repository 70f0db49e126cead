#pragma once

#include "TarnwickCore/Settings.h"

#include <QVariantMap>

namespace tarnwick::ScheduleSettings {

// The skipped occurrences: schedule id (upper-case UUID text) → the occurrences' starts in seconds
// since 1970 UTC, ascending. A schedule with nothing skipped has no key.
inline const SettingKey<QVariantMap> skippedWindows { "schedules.skippedWindows", QVariantMap() };

} // namespace tarnwick::ScheduleSettings
