#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// The metrics the application counts itself and reports to the backend.
enum class AchievementClientMetric
{
    appGroupsCreated,
    journalsWritten
};

// "app_groups_created", "journals_written".
QString toString(AchievementClientMetric metric);
// Exact, case-sensitive match of a raw value.
std::optional<AchievementClientMetric> achievementClientMetricFromString(const QString& raw);
const std::vector<AchievementClientMetric>& allAchievementClientMetrics();

} // namespace tarnwick
