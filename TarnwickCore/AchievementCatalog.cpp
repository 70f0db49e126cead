/*
 * Converts the catalogue to and from a JSON object with two arrays, leaving the fields of each
 * entry to its own type. The order of entries is kept both ways.
 */
#include "TarnwickCore/AchievementCatalog.h"

#include "TarnwickCore/Json.h"

#include <QJsonArray>

namespace tarnwick {

QJsonObject AchievementCatalog::toJson() const
{
    // An empty list still becomes an empty array, so both keys are written.
    QJsonArray groupArray;
    for (const AchievementGroup& group : groups)
        groupArray.append(group.toJson());
    QJsonArray achievementArray;
    for (const Achievement& achievement : achievements)
        achievementArray.append(achievement.toJson());
    return QJsonObject { { QStringLiteral("groups"), groupArray },
        { QStringLiteral("achievements"), achievementArray } };
}

AchievementCatalog AchievementCatalog::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("AchievementCatalog"));
    AchievementCatalog catalog;
    for (const QJsonValue& group : reader.array(QStringLiteral("groups"))) {
        // Checked before toObject, which would turn a stray value into an empty object.
        if (!group.isObject())
            reader.failInvalid(QStringLiteral("groups"), jsonText(group));
        catalog.groups.push_back(AchievementGroup::fromJson(group.toObject()));
    }
    // Achievements aren't matched with the groups read above; a groupId without a group is kept as
    // it is.
    for (const QJsonValue& achievement : reader.array(QStringLiteral("achievements"))) {
        if (!achievement.isObject())
            reader.failInvalid(QStringLiteral("achievements"), jsonText(achievement));
        catalog.achievements.push_back(Achievement::fromJson(achievement.toObject()));
    }
    return catalog;
}

} // namespace tarnwick
