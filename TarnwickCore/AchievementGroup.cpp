/*
 * Writes a group to JSON and reads it back, leaving its texts and reward to the toJson and
 * fromJson of their own types.
 */
#include "TarnwickCore/AchievementGroup.h"

#include "TarnwickCore/Json.h"

namespace tarnwick {

QJsonObject AchievementGroup::toJson() const
{
    QJsonObject json { { QStringLiteral("id"), id }, { QStringLiteral("title"), title.toJson() },
        { QStringLiteral("sortOrder"), sortOrder } };
    // An unset optional leaves its key out instead of writing null.
    if (description)
        json.insert(QStringLiteral("description"), description->toJson());
    if (icon)
        json.insert(QStringLiteral("icon"), *icon);
    if (reward)
        json.insert(QStringLiteral("reward"), reward->toJson());
    return json;
}

AchievementGroup AchievementGroup::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("AchievementGroup"));
    AchievementGroup group;
    group.id = reader.string(QStringLiteral("id"));
    group.title = AchievementText::fromJson(reader.objectValue(QStringLiteral("title")));
    // The text is parsed only when the reader yields an object; otherwise the description stays
    // unset.
    if (const auto description = reader.optionalObject(QStringLiteral("description")))
        group.description = AchievementText::fromJson(*description);
    group.icon = reader.optionalString(QStringLiteral("icon"));
    // groupStatuses sorts groups by this number first and by id on a tie.
    group.sortOrder = reader.integer(QStringLiteral("sortOrder"));
    if (const auto reward = reader.optionalObject(QStringLiteral("reward")))
        group.reward = AchievementReward::fromJson(*reward);
    return group;
}

} // namespace tarnwick
