/*
 * Decodes a reward row from JSON and maps it to a UserReward in two separate steps.
 * UserRewardDtoSupabase::fromJson reads the row, passing the nested reward object to the snapshot
 * reader and the embedded deliveries to a lenient one that swallows decoding errors. userReward
 * then works only on the decoded members, with rewardSource and achievementTier preferring
 * snapshot values and falling back to parts of the source id. The unnamed-namespace helpers turn
 * absent, empty or malformed input into absent values.
 */
#include "TarnwickInfrastructure/Backend/UserRewardDtoSupabase.h"

#include "TarnwickCore/AchievementText.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"

#include <QRegularExpression>

namespace tarnwick {

namespace {

// An absent object stays absent here instead of becoming an empty map; optionalText later treats
// both alike.
std::optional<QMap<QString, QString>> optionalLocalizations(
    const JsonReader& reader, const QString& key, const QString& model)
{
    const auto object = reader.optionalObject(key);
    if (!object)
        return std::nullopt;
    return AchievementText::localizationsFromJson(*object, model, key);
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

std::optional<QUrl> parsedUrl(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // Strict parsing rejects malformed text that Qt's default tolerant mode would repair, so a bad
    // link is dropped and not altered.
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// The base text decides: translations without a base are dropped, while a base without
// translations gets an empty map.
std::optional<AchievementText> optionalText(
    const std::optional<QString>& base, const std::optional<QMap<QString, QString>>& localizations)
{
    if (!base)
        return std::nullopt;
    return AchievementText { *base, localizations.value_or(QMap<QString, QString>()) };
}

// "source_id" split at the first colon that ends a non-empty piece: at most two non-empty pieces.
QStringList sourceIdPieces(const QString& sourceId)
{
    // For "::abc::2", start stops at 2, colon is 5 and rest moves to 7, giving "abc" and "2".
    // Later colons are not split: "abc:2:3" gives "abc" and "2:3". Empty or colon-only text gives
    // no piece.
    int start = 0;
    while (start < sourceId.size() && sourceId.at(start) == u':')
        ++start;
    if (start == sourceId.size())
        return {};
    const int colon = sourceId.indexOf(u':', start);
    if (colon < 0)
        return { sourceId.mid(start) };
    QStringList pieces { sourceId.mid(start, colon - start) };
    int rest = colon + 1;
    while (rest < sourceId.size() && sourceId.at(rest) == u':')
        ++rest;
    if (rest < sourceId.size())
        pieces << sourceId.mid(rest);
    return pieces;
}

} // namespace

RewardSnapshotDtoSupabase RewardSnapshotDtoSupabase::fromJson(const QJsonObject& json)
{
    const QString model = QStringLiteral("RewardSnapshotDtoSupabase");
    const JsonReader reader(json, model);
    RewardSnapshotDtoSupabase dto;
    dto.type = reader.optionalString(QStringLiteral("type"));
    dto.title = reader.optionalString(QStringLiteral("title"));
    dto.titleLocalizations = optionalLocalizations(reader, QStringLiteral("title_localizations"), model);
    dto.description = reader.optionalString(QStringLiteral("description"));
    dto.descriptionLocalizations
        = optionalLocalizations(reader, QStringLiteral("description_localizations"), model);
    dto.redeemInstructions = reader.optionalString(QStringLiteral("redeem_instructions"));
    dto.redeemInstructionsLocalizations
        = optionalLocalizations(reader, QStringLiteral("redeem_instructions_localizations"), model);
    dto.imageUrl = reader.optionalString(QStringLiteral("image_url"));
    dto.valueAmount = reader.optionalNumber(QStringLiteral("value_amount"));
    dto.valueCurrency = reader.optionalString(QStringLiteral("value_currency"));
    dto.termsUrl = reader.optionalString(QStringLiteral("terms_url"));
    dto.expiresAfterDays = reader.optionalInteger(QStringLiteral("expires_after_days"));
    dto.achievementId = reader.optionalString(QStringLiteral("achievement_id"));
    dto.tier = reader.optionalInteger(QStringLiteral("tier"));
    dto.streakWeeks = reader.optionalInteger(QStringLiteral("streak_weeks"));
    return dto;
}

RewardDeliveryDtoSupabase RewardDeliveryDtoSupabase::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("RewardDeliveryDtoSupabase"));
    return RewardDeliveryDtoSupabase { reader.optionalDateTime(QStringLiteral("expires_at")) };
}

RewardDeliveriesDtoSupabase RewardDeliveriesDtoSupabase::fromJson(const QJsonValue& json)
{
    try {
        if (json.isArray()) {
            const QJsonArray array = json.toArray();
            // Only the first element counts. If it is not an object, later elements are not tried.
            if (array.isEmpty() || !array.first().isObject())
                return {};
            return RewardDeliveriesDtoSupabase { RewardDeliveryDtoSupabase::fromJson(
                array.first().toObject()) };
        }
        if (json.isObject())
            return RewardDeliveriesDtoSupabase { RewardDeliveryDtoSupabase::fromJson(json.toObject()) };
    } catch (const AppDecodingError&) {
        // An unreadable delivery is no delivery, never a failed fetch.
    }
    return {};
}

UserRewardDtoSupabase UserRewardDtoSupabase::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("UserRewardDtoSupabase"));
    UserRewardDtoSupabase row;
    row.id = reader.uuid(QStringLiteral("id"));
    row.source = reader.string(QStringLiteral("source"));
    row.sourceId = reader.string(QStringLiteral("source_id"));
    // Unlike a bad delivery, a decoding error inside the snapshot is not caught here and fails the
    // whole row.
    row.reward = RewardSnapshotDtoSupabase::fromJson(reader.objectValue(QStringLiteral("reward")));
    row.grantedAt = reader.dateTime(QStringLiteral("granted_at"));
    row.status = reader.string(QStringLiteral("status"));
    row.deliveredAt = reader.optionalDateTime(QStringLiteral("delivered_at"));
    if (reader.has(QStringLiteral("reward_deliveries")))
        row.deliveries
            = RewardDeliveriesDtoSupabase::fromJson(json.value(QStringLiteral("reward_deliveries")));
    return row;
}

std::optional<qint64> UserRewardDtoSupabase::achievementTier() const
{
    // The snapshot's tier wins even when the source id carries a different number.
    if (reward.tier)
        return reward.tier;
    const QStringList pieces = sourceIdPieces(sourceId);
    if (pieces.size() < 2)
        return std::nullopt;
    // The whole second piece must be digits with an optional sign, so "abc:2" gives 2 but
    // "abc:2:3" gives none. The pattern also refuses " 2", whose leading blank toLongLong would
    // skip.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(pieces.at(1)).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 tier = pieces.at(1).toLongLong(&ok);
    // Digits that overflow 64 bits pass the pattern but clear ok, and count as no tier.
    return ok ? std::optional<qint64>(tier) : std::nullopt;
}

UserReward::Source UserRewardDtoSupabase::rewardSource() const
{
    if (source == u"achievement") {
        // Id and tier fall back independently. With neither in the snapshot, "a1:3" gives id "a1"
        // and tier 3. A present achievement id is used even when empty.
        QString id = reward.achievementId.value_or(QString());
        if (!reward.achievementId) {
            const QStringList pieces = sourceIdPieces(sourceId);
            // With no pieces, the source id is empty or only colons and is passed on unchanged.
            id = pieces.isEmpty() ? sourceId : pieces.first();
        }
        return UserReward::Source::achievement(id, achievementTier());
    }
    // A group keeps its source id whole, colons included; only achievements are split.
    if (source == u"achievement_group")
        return UserReward::Source::achievementGroup(sourceId);
    if (source == u"challenge_week")
        return UserReward::Source::challengeStreak(reward.streakWeeks);
    if (source == u"admin")
        return UserReward::Source::gift();
    // An unrecognised source keeps its raw text, so a new kind of row still maps to a reward.
    return UserReward::Source::other(source);
}

UserReward UserRewardDtoSupabase::userReward() const
{
    UserReward value;
    value.id = id;
    value.source = rewardSource();
    value.status = UserReward::Status::parse(status);
    value.grantedAt = grantedAt;
    value.deliveredAt = deliveredAt;
    // Both levels can be empty: the row may lack the key, or the key may hold nothing readable. A
    // delivery without an expiry date still counts as a delivery.
    if (deliveries && deliveries->first)
        value.delivery = UserReward::Delivery { deliveries->first->expiresAt };
    // Blankness is only tested; a type that passes is stored untrimmed.
    value.type = reward.type && !isBlank(*reward.type) ? *reward.type : QStringLiteral("other");
    // A blank title is dropped together with its translations. Description and redeem instructions
    // get no such test, so blank ones are kept.
    if (reward.title && !isBlank(*reward.title))
        value.title = optionalText(reward.title, reward.titleLocalizations);
    value.description = optionalText(reward.description, reward.descriptionLocalizations);
    value.redeemInstructions
        = optionalText(reward.redeemInstructions, reward.redeemInstructionsLocalizations);
    value.imageURL = parsedUrl(reward.imageUrl);
    value.valueAmount = reward.valueAmount;
    value.valueCurrency = reward.valueCurrency;
    value.termsURL = parsedUrl(reward.termsUrl);
    value.expiresAfterDays = reward.expiresAfterDays;
    return value;
}

} // namespace tarnwick
