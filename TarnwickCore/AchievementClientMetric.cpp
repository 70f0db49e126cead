/*
 * Converts the client metrics to and from their raw strings. Parsing compares toString results, so
 * the strings are spelled in one place.
 */
#include "TarnwickCore/AchievementClientMetric.h"

namespace tarnwick {

QString toString(AchievementClientMetric metric)
{
    switch (metric) {
    case AchievementClientMetric::appGroupsCreated:
        return QStringLiteral("app_groups_created");
    case AchievementClientMetric::journalsWritten:
        return QStringLiteral("journals_written");
    }
    // Reached only for a value that is no enumerator, such as one made by a cast.
    return {};
}

std::optional<AchievementClientMetric> achievementClientMetricFromString(const QString& raw)
{
    for (AchievementClientMetric metric : allAchievementClientMetrics()) {
        if (toString(metric) == raw)
            return metric;
    }
    return std::nullopt;
}

const std::vector<AchievementClientMetric>& allAchievementClientMetrics()
{
    // A metric missing from this list cannot be parsed, even when toString knows it.
    static const std::vector<AchievementClientMetric> all { AchievementClientMetric::appGroupsCreated,
        AchievementClientMetric::journalsWritten };
    return all;
}

} // namespace tarnwick
