/*
 * Writes a recorded group completion to JSON and reads it back, with the time as ISO text.
 */
#include "TarnwickCore/AchievementGroupCompletion.h"

#include "TarnwickCore/Json.h"

namespace tarnwick {

QJsonObject AchievementGroupCompletion::toJson() const
{
    return QJsonObject { { QStringLiteral("groupId"), groupId },
        { QStringLiteral("completedAt"), isoDateTimeString(completedAt) } };
}

AchievementGroupCompletion AchievementGroupCompletion::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("AchievementGroupCompletion"));
    // The initialisers fill the members by position, so they must follow the order of the fields.
    return AchievementGroupCompletion { reader.string(QStringLiteral("groupId")),
        reader.dateTime(QStringLiteral("completedAt")) };
}

} // namespace tarnwick
