/*
 * Builds an achievement from its parts or from JSON, and writes it back as JSON. Optional fields
 * that are absent get no key at all, and reading fetches them through the reader's optional calls.
 * The public constructor sorts the tiers, while fromJson fills a default-built object and so
 * bypasses that sort.
 */
#include "TarnwickCore/Achievement.h"

#include "TarnwickCore/Json.h"

#include <QJsonArray>
#include <algorithm>

namespace tarnwick {

Achievement::Achievement(QString id, std::optional<QString> groupId, AchievementText title,
    std::optional<AchievementText> description, std::optional<QString> icon, QString metric, qint64 sortOrder,
    std::vector<AchievementTier> tiers)
    : m_id(std::move(id))
    , m_groupId(std::move(groupId))
    , m_title(std::move(title))
    , m_description(std::move(description))
    , m_icon(std::move(icon))
    , m_metric(std::move(metric))
    , m_sortOrder(sortOrder)
    , m_tiers(std::move(tiers))
{
    // Sorts the member, as the parameter has been moved from. Tiers numbered 2, 1, 1 become 1, 1,
    // 2, with the two equal ones in their given order.
    std::stable_sort(m_tiers.begin(), m_tiers.end(),
        [](const AchievementTier& a, const AchievementTier& b) { return a.tier < b.tier; });
}

QJsonObject Achievement::toJson() const
{
    QJsonArray tiers;
    for (const AchievementTier& tier : m_tiers)
        tiers.append(tier.toJson());
    QJsonObject json { { QStringLiteral("id"), m_id }, { QStringLiteral("title"), m_title.toJson() },
        { QStringLiteral("metric"), m_metric }, { QStringLiteral("sortOrder"), m_sortOrder },
        { QStringLiteral("tiers"), tiers } };
    if (m_groupId)
        json.insert(QStringLiteral("groupId"), *m_groupId);
    if (m_description)
        json.insert(QStringLiteral("description"), m_description->toJson());
    if (m_icon)
        json.insert(QStringLiteral("icon"), *m_icon);
    return json;
}

Achievement Achievement::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("Achievement"));
    // Tiers read as 2, 1 stay 2, 1. Equality compares them in order, so this object can differ
    // from one the public constructor built from the same tiers.
    Achievement achievement;
    achievement.m_id = reader.string(QStringLiteral("id"));
    achievement.m_groupId = reader.optionalString(QStringLiteral("groupId"));
    achievement.m_title = AchievementText::fromJson(reader.objectValue(QStringLiteral("title")));
    if (const auto description = reader.optionalObject(QStringLiteral("description")))
        achievement.m_description = AchievementText::fromJson(*description);
    achievement.m_icon = reader.optionalString(QStringLiteral("icon"));
    achievement.m_metric = reader.string(QStringLiteral("metric"));
    achievement.m_sortOrder = reader.integer(QStringLiteral("sortOrder"));
    for (const QJsonValue& tier : reader.array(QStringLiteral("tiers"))) {
        // toObject gives an empty object for any other value, so without this check an entry such
        // as 7 would reach AchievementTier::fromJson as {}.
        if (!tier.isObject())
            reader.failInvalid(QStringLiteral("tiers"), jsonText(tier));
        achievement.m_tiers.push_back(AchievementTier::fromJson(tier.toObject()));
    }
    return achievement;
}

} // namespace tarnwick
