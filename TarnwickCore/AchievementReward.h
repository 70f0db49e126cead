#pragma once

#include "TarnwickCore/AchievementText.h"

#include <QJsonObject>
#include <QUrl>
#include <QUuid>
#include <optional>

namespace tarnwick {

// A reward of the backend's reward catalogue, as attached to a tier or a group.
struct AchievementReward
{
    QUuid catalogId;
    AchievementText title;
    std::optional<QUrl> imageURL;

    QJsonObject toJson() const;
    static AchievementReward fromJson(const QJsonObject& json);

    bool operator==(const AchievementReward&) const = default;
};

} // namespace tarnwick
