#pragma once

#include "TarnwickCore/AchievementReward.h"
#include "TarnwickCore/AchievementText.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace tarnwick {

// A group of achievements, with an optional reward for completing all of them.
struct AchievementGroup
{
    QString id;
    AchievementText title;
    std::optional<AchievementText> description;
    std::optional<QString> icon;
    qint64 sortOrder = 0;
    std::optional<AchievementReward> reward;

    QJsonObject toJson() const;
    static AchievementGroup fromJson(const QJsonObject& json);

    bool operator==(const AchievementGroup&) const = default;
};

} // namespace tarnwick
