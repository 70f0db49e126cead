#pragma once

#include "TarnwickCore/AchievementText.h"
#include "TarnwickCore/AchievementTier.h"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// One achievement of the catalogue, driven by one metric and divided into tiers.
class Achievement
{
public:
    // Keeps the tiers in ascending tier number; equal numbers keep the order given.
    Achievement(QString id, std::optional<QString> groupId, AchievementText title,
        std::optional<AchievementText> description, std::optional<QString> icon, QString metric,
        qint64 sortOrder, std::vector<AchievementTier> tiers);

    const QString& id() const { return m_id; }
    const std::optional<QString>& groupId() const { return m_groupId; }
    const AchievementText& title() const { return m_title; }
    const std::optional<AchievementText>& description() const { return m_description; }
    const std::optional<QString>& icon() const { return m_icon; }
    const QString& metric() const { return m_metric; }
    qint64 sortOrder() const { return m_sortOrder; }
    const std::vector<AchievementTier>& tiers() const { return m_tiers; }

    bool hasMultipleTiers() const { return m_tiers.size() >= 2; }

    QJsonObject toJson() const;
    // Keeps the tiers in the order of the JSON array.
    static Achievement fromJson(const QJsonObject& json);

    bool operator==(const Achievement&) const = default;

private:
    Achievement() = default;

    QString m_id;
    std::optional<QString> m_groupId;
    AchievementText m_title;
    std::optional<AchievementText> m_description;
    std::optional<QString> m_icon;
    QString m_metric;
    qint64 m_sortOrder = 0;
    std::vector<AchievementTier> m_tiers;
};

} // namespace tarnwick
