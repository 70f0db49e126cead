/*
 * Writes a reward to JSON and reads it back; the image address is the one optional part.
 */
#include "TarnwickCore/AchievementReward.h"

#include "TarnwickCore/Json.h"
#include "TarnwickCore/Uuid.h"

namespace tarnwick {

QJsonObject AchievementReward::toJson() const
{
    QJsonObject json { { QStringLiteral("catalogId"), uuidString(catalogId) },
        { QStringLiteral("title"), title.toJson() } };
    // The encoded form keeps special characters as percent escapes, a space as %20 for instance.
    if (imageURL)
        json.insert(QStringLiteral("imageURL"), imageURL->toString(QUrl::FullyEncoded));
    return json;
}

AchievementReward AchievementReward::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("AchievementReward"));
    AchievementReward reward;
    reward.catalogId = reader.uuid(QStringLiteral("catalogId"));
    reward.title = AchievementText::fromJson(reader.objectValue(QStringLiteral("title")));
    // The key is tested first, so url() is asked only when there is something to read.
    if (reader.has(QStringLiteral("imageURL")))
        reward.imageURL = reader.url(QStringLiteral("imageURL"));
    return reward;
}

} // namespace tarnwick
