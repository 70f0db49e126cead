#pragma once

#include "TarnwickCore/Achievement.h"
#include "TarnwickCore/AchievementGroup.h"

#include <QJsonObject>
#include <vector>

namespace tarnwick {

// The whole achievement catalogue, each list in the order received.
struct AchievementCatalog
{
    std::vector<AchievementGroup> groups;
    std::vector<Achievement> achievements;

    QJsonObject toJson() const;
    static AchievementCatalog fromJson(const QJsonObject& json);

    bool operator==(const AchievementCatalog&) const = default;
};

} // namespace tarnwick
