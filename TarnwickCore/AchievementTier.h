#pragma once

#include "TarnwickCore/AchievementReward.h"

#include <QJsonObject>
#include <optional>

namespace tarnwick {

// One step of an achievement, reached when its metric reaches `threshold`.
struct AchievementTier
{
    qint64 tier = 0;
    qint64 threshold = 0;
    std::optional<AchievementReward> reward;

    QJsonObject toJson() const;
    static AchievementTier fromJson(const QJsonObject& json);

    bool operator==(const AchievementTier&) const = default;
};

} // namespace tarnwick
