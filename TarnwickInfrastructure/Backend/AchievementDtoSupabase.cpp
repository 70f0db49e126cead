#include "TarnwickInfrastructure/Backend/AchievementDtoSupabase.h"

#include "TarnwickCore/AchievementText.h"
#include "TarnwickCore/Json.h"

namespace tarnwick {

namespace {

// Gives nullopt when the reader finds no object, so the row still tells "no translations" from an
// empty set; text() drops that difference later.
std::optional<QMap<QString, QString>> optionalAchievementLocalizations(
    const JsonReader& reader, const QString& key, const QString& model)
{
    const auto object = reader.optionalObject(key);
    if (!object)
        return std::nullopt;
    return AchievementText::localizationsFromJson(*object, model, key);
}

// The reward is nested in its parent row under "reward_catalog". Having none is ordinary, but one
// that is present must decode: a failure is not caught here and fails the parent row too.
std::optional<AchievementRewardDtoSupabase> optionalReward(const JsonReader& reader)
{
    const auto object = reader.optionalObject(QStringLiteral("reward_catalog"));
    if (!object)
        return std::nullopt;
    return AchievementRewardDtoSupabase::fromJson(*object);
}

// AchievementText takes a plain map, so absent translations become an empty one.
AchievementText text(const QString& base, const std::optional<QMap<QString, QString>>& localizations)
{
    return AchievementText { base, localizations.value_or(QMap<QString, QString>()) };
}

// The base text decides: without it the result is nullopt, even when translations are present, and
// those are dropped.
std::optional<AchievementText> optionalAchievementText(
    const std::optional<QString>& base, const std::optional<QMap<QString, QString>>& localizations)
{
    if (!base)
        return std::nullopt;
    return text(*base, localizations);
}

} // namespace

AchievementRewardDtoSupabase AchievementRewardDtoSupabase::fromJson(const QJsonObject& json)
{
    const QString model = QStringLiteral("AchievementRewardDtoSupabase");
    const JsonReader reader(json, model);
    // The values are matched by position, so their order must follow the struct. A braced list is
    // evaluated left to right, which makes "id" the first key read.
    return AchievementRewardDtoSupabase { reader.uuid(QStringLiteral("id")),
        reader.string(QStringLiteral("title")),
        optionalAchievementLocalizations(reader, QStringLiteral("title_localizations"), model),
        reader.optionalString(QStringLiteral("image_url")) };
}

AchievementReward AchievementRewardDtoSupabase::toDomain() const
{
    std::optional<QUrl> image;
    if (imageUrl) {
        // Strict mode refuses a malformed URL where tolerant mode would repair it: a stray "%", as
        // in "50%off.png", makes it invalid. The reward is then kept without an image, so a bad
        // picture address does not cost the whole reward.
        const QUrl url(*imageUrl, QUrl::StrictMode);
        if (url.isValid() && !imageUrl->isEmpty())
            image = url;
    }
    return AchievementReward { id, text(title, titleLocalizations), image };
}

AchievementGroupDtoSupabase AchievementGroupDtoSupabase::fromJson(const QJsonObject& json)
{
    const QString model = QStringLiteral("AchievementGroupDtoSupabase");
    const JsonReader reader(json, model);
    // Id, title and sort order are required, so a row without one of them fails to decode; the
    // texts and icon read as optional may be absent.
    AchievementGroupDtoSupabase row;
    row.id = reader.string(QStringLiteral("id"));
    row.title = reader.string(QStringLiteral("title"));
    row.titleLocalizations
        = optionalAchievementLocalizations(reader, QStringLiteral("title_localizations"), model);
    row.description = reader.optionalString(QStringLiteral("description"));
    row.descriptionLocalizations
        = optionalAchievementLocalizations(reader, QStringLiteral("description_localizations"), model);
    row.icon = reader.optionalString(QStringLiteral("icon"));
    row.sortOrder = reader.integer(QStringLiteral("sort_order"));
    row.reward = optionalReward(reader);
    return row;
}

AchievementGroup AchievementGroupDtoSupabase::toDomain() const
{
    // Converted only when present, so a group without a reward stays without one.
    std::optional<AchievementReward> converted;
    if (reward)
        converted = reward->toDomain();
    return AchievementGroup { id, text(title, titleLocalizations),
        optionalAchievementText(description, descriptionLocalizations), icon, sortOrder, converted };
}

AchievementTierDtoSupabase AchievementTierDtoSupabase::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("AchievementTierDtoSupabase"));
    // A tier's reward is optional, but its number and threshold are not.
    return AchievementTierDtoSupabase { reader.integer(QStringLiteral("tier")),
        reader.integer(QStringLiteral("threshold")), optionalReward(reader) };
}

AchievementDtoSupabase AchievementDtoSupabase::fromJson(const QJsonObject& json)
{
    const QString model = QStringLiteral("AchievementDtoSupabase");
    const JsonReader reader(json, model);
    AchievementDtoSupabase row;
    row.id = reader.string(QStringLiteral("id"));
    row.groupId = reader.optionalString(QStringLiteral("group_id"));
    row.title = reader.string(QStringLiteral("title"));
    row.titleLocalizations
        = optionalAchievementLocalizations(reader, QStringLiteral("title_localizations"), model);
    row.description = reader.optionalString(QStringLiteral("description"));
    row.descriptionLocalizations
        = optionalAchievementLocalizations(reader, QStringLiteral("description_localizations"), model);
    row.icon = reader.optionalString(QStringLiteral("icon"));
    row.metric = reader.string(QStringLiteral("metric"));
    row.sortOrder = reader.integer(QStringLiteral("sort_order"));
    // One bad element fails the whole achievement and is not skipped, so an achievement never
    // appears with part of its tiers. An empty array gives an achievement without tiers.
    for (const QJsonValue& tier : reader.array(QStringLiteral("achievement_tiers"))) {
        // toObject() turns a non-object into an empty object. Checking first reports an element
        // such as 3 with its own text, and not as a tier with missing keys.
        if (!tier.isObject())
            reader.failInvalid(QStringLiteral("achievement_tiers"), jsonText(tier));
        row.tiers.push_back(AchievementTierDtoSupabase::fromJson(tier.toObject()));
    }
    return row;
}

Achievement AchievementDtoSupabase::toDomain() const
{
    std::vector<AchievementTier> converted;
    // Tiers are handed on in the order of the JSON array; thresholds 10, 50, 20 are passed to
    // Achievement in just that order.
    for (const AchievementTierDtoSupabase& tier : tiers) {
        std::optional<AchievementReward> reward;
        if (tier.reward)
            reward = tier.reward->toDomain();
        converted.push_back(AchievementTier { tier.tier, tier.threshold, reward });
    }
    return Achievement(id, groupId, text(title, titleLocalizations),
        optionalAchievementText(description, descriptionLocalizations), icon, metric, sortOrder,
        std::move(converted));
}

AchievementMetricDtoSupabase AchievementMetricDtoSupabase::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("AchievementMetricDtoSupabase"));
    return AchievementMetricDtoSupabase { reader.string(QStringLiteral("metric")),
        reader.integer(QStringLiteral("value")) };
}

AchievementUnlockDtoSupabase AchievementUnlockDtoSupabase::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("AchievementUnlockDtoSupabase"));
    // The tier is given by its number, which means something only together with the achievement
    // id.
    return AchievementUnlockDtoSupabase { reader.string(QStringLiteral("achievement_id")),
        reader.integer(QStringLiteral("tier")), reader.dateTime(QStringLiteral("unlocked_at")) };
}

AchievementGroupCompletionDtoSupabase AchievementGroupCompletionDtoSupabase::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("AchievementGroupCompletionDtoSupabase"));
    return AchievementGroupCompletionDtoSupabase { reader.string(QStringLiteral("group_id")),
        reader.dateTime(QStringLiteral("completed_at")) };
}

// Wraps the metrics in an outer object: an entry k with value v gives {"p_values": {"k": v}}. With
// no entries the key is still written, holding an empty object.
QJsonObject ReportAchievementMetricsParams::toJson() const
{
    QJsonObject map;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        map.insert(it.key(), it.value());
    return QJsonObject { { QStringLiteral("p_values"), map } };
}

} // namespace tarnwick
