#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace tarnwick {

// A tier unlock the backend recorded for the user.
struct AchievementUnlock
{
    QString achievementId;
    qint64 tier = 0;
    QDateTime unlockedAt;

    // "<achievementId>:<tier>", the same form as an unlocked key.
    QString id() const { return achievementId + u':' + QString::number(tier); }

    QJsonObject toJson() const;
    static AchievementUnlock fromJson(const QJsonObject& json);

    bool operator==(const AchievementUnlock&) const = default;
};

} // namespace tarnwick
