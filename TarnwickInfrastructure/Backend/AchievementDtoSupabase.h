#pragma once

#include "TarnwickCore/Achievement.h"
#include "TarnwickCore/AchievementGroup.h"
#include "TarnwickCore/AchievementReward.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace tarnwick {

// The transfer records of the achievement tables. Required keys that are missing, null or of the wrong
// type raise AppDecodingError; optional ones read missing or null as absent.

// A reward-catalogue row embedded under "reward_catalog".
struct AchievementRewardDtoSupabase
{
    QUuid id;
    QString title;
    std::optional<QMap<QString, QString>> titleLocalizations;
    std::optional<QString> imageUrl;

    static AchievementRewardDtoSupabase fromJson(const QJsonObject& json);
    // An image address that does not parse is dropped; the reward stays.
    AchievementReward toDomain() const;
};

// A row of "achievement_groups".
struct AchievementGroupDtoSupabase
{
    QString id;
    QString title;
    std::optional<QMap<QString, QString>> titleLocalizations;
    std::optional<QString> description;
    std::optional<QMap<QString, QString>> descriptionLocalizations;
    std::optional<QString> icon;
    qint64 sortOrder = 0;
    std::optional<AchievementRewardDtoSupabase> reward;

    static AchievementGroupDtoSupabase fromJson(const QJsonObject& json);
    AchievementGroup toDomain() const;
};

// One element of an achievement row's "achievement_tiers".
struct AchievementTierDtoSupabase
{
    qint64 tier = 0;
    qint64 threshold = 0;
    std::optional<AchievementRewardDtoSupabase> reward;

    static AchievementTierDtoSupabase fromJson(const QJsonObject& json);
};

// A row of "achievements".
struct AchievementDtoSupabase
{
    QString id;
    std::optional<QString> groupId;
    QString title;
    std::optional<QMap<QString, QString>> titleLocalizations;
    std::optional<QString> description;
    std::optional<QMap<QString, QString>> descriptionLocalizations;
    std::optional<QString> icon;
    QString metric;
    qint64 sortOrder = 0;
    std::vector<AchievementTierDtoSupabase> tiers;

    static AchievementDtoSupabase fromJson(const QJsonObject& json);
    Achievement toDomain() const;
};

// A row of "user_achievement_metrics".
struct AchievementMetricDtoSupabase
{
    QString metric;
    qint64 value = 0;
    static AchievementMetricDtoSupabase fromJson(const QJsonObject& json);
};

// A row of "user_achievement_unlocks".
struct AchievementUnlockDtoSupabase
{
    QString achievementId;
    qint64 tier = 0;
    QDateTime unlockedAt;
    static AchievementUnlockDtoSupabase fromJson(const QJsonObject& json);
};

// A row of "user_achievement_group_completions".
struct AchievementGroupCompletionDtoSupabase
{
    QString groupId;
    QDateTime completedAt;
    static AchievementGroupCompletionDtoSupabase fromJson(const QJsonObject& json);
};

// The parameters of "report_achievement_metrics".
struct ReportAchievementMetricsParams
{
    QMap<QString, qint64> values;
    QJsonObject toJson() const;
};

} // namespace tarnwick
