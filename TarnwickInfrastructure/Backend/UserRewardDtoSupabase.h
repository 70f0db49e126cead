#pragma once

#include "TarnwickCore/UserReward.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

// The "reward" object of a "user_rewards" row: the reward as it was granted. Every member is optional.
struct RewardSnapshotDtoSupabase
{
    std::optional<QString> type;
    std::optional<QString> title;
    std::optional<QMap<QString, QString>> titleLocalizations;
    std::optional<QString> description;
    std::optional<QMap<QString, QString>> descriptionLocalizations;
    std::optional<QString> redeemInstructions;
    std::optional<QMap<QString, QString>> redeemInstructionsLocalizations;
    std::optional<QString> imageUrl;
    std::optional<double> valueAmount;
    std::optional<QString> valueCurrency;
    std::optional<QString> termsUrl;
    std::optional<qint64> expiresAfterDays;
    std::optional<QString> achievementId;
    std::optional<qint64> tier;
    std::optional<qint64> streakWeeks;

    static RewardSnapshotDtoSupabase fromJson(const QJsonObject& json);
};

// One delivery record of "reward_deliveries".
struct RewardDeliveryDtoSupabase
{
    std::optional<QDateTime> expiresAt;
    static RewardDeliveryDtoSupabase fromJson(const QJsonObject& json);
};

// The embedded "reward_deliveries": an array (its first element) or a single object; anything else
// gives no delivery instead of an error.
struct RewardDeliveriesDtoSupabase
{
    std::optional<RewardDeliveryDtoSupabase> first;
    static RewardDeliveriesDtoSupabase fromJson(const QJsonValue& json);
};

// One row of "user_rewards".
struct UserRewardDtoSupabase
{
    QUuid id;
    QString source;
    QString sourceId;
    RewardSnapshotDtoSupabase reward;
    QDateTime grantedAt;
    QString status;
    std::optional<QDateTime> deliveredAt;
    std::optional<RewardDeliveriesDtoSupabase> deliveries;

    // Raises AppDecodingError for a missing or null required member ("reward" included).
    static UserRewardDtoSupabase fromJson(const QJsonObject& json);

    // The mapping of the row; it cannot fail.
    UserReward userReward() const;
    UserReward::Source rewardSource() const;
    // The snapshot's tier, else the decimal after the first colon of "source_id"; none otherwise.
    std::optional<qint64> achievementTier() const;
};

} // namespace tarnwick
