/*
 * Writes a recorded tier unlock to JSON and reads it back, with the time as ISO text.
 */
#include "TarnwickCore/AchievementUnlock.h"

#include "TarnwickCore/Json.h"

namespace tarnwick {

QJsonObject AchievementUnlock::toJson() const
{
    return QJsonObject { { QStringLiteral("achievementId"), achievementId }, { QStringLiteral("tier"), tier },
        { QStringLiteral("unlockedAt"), isoDateTimeString(unlockedAt) } };
}

AchievementUnlock AchievementUnlock::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("AchievementUnlock"));
    // The initialisers fill the fields by position: achievementId, tier, unlockedAt.
    return AchievementUnlock { reader.string(QStringLiteral("achievementId")),
        reader.integer(QStringLiteral("tier")), reader.dateTime(QStringLiteral("unlockedAt")) };
}

} // namespace tarnwick
