#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace tarnwick {

// A group completion the backend recorded for the user.
struct AchievementGroupCompletion
{
    QString groupId;
    QDateTime completedAt;

    // "group:<groupId>", the same form as an unlocked key.
    QString id() const { return QStringLiteral("group:") + groupId; }

    QJsonObject toJson() const;
    static AchievementGroupCompletion fromJson(const QJsonObject& json);

    bool operator==(const AchievementGroupCompletion&) const = default;
};

} // namespace tarnwick
