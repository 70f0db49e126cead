/*
 * Writes an achievement tier to JSON and reads it back, with the reward's key present only when
 * there is a reward.
 */
#include "TarnwickCore/AchievementTier.h"

#include "TarnwickCore/Json.h"

namespace tarnwick {

QJsonObject AchievementTier::toJson() const
{
    QJsonObject json { { QStringLiteral("tier"), tier }, { QStringLiteral("threshold"), threshold } };
    if (reward)
        json.insert(QStringLiteral("reward"), reward->toJson());
    return json;
}

AchievementTier AchievementTier::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("AchievementTier"));
    AchievementTier tier;
    // AchievementStatus matches this number against the tier of recorded unlocks, so it identifies
    // the step within its achievement.
    tier.tier = reader.integer(QStringLiteral("tier"));
    tier.threshold = reader.integer(QStringLiteral("threshold"));
    if (const auto reward = reader.optionalObject(QStringLiteral("reward")))
        tier.reward = AchievementReward::fromJson(*reward);
    return tier;
}

} // namespace tarnwick
