#pragma once

#include "TarnwickCore/AchievementCatalog.h"
#include "TarnwickCore/AchievementGroupCompletion.h"
#include "TarnwickCore/AchievementUnlock.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <vector>

namespace tarnwick {

// Everything the achievement feature needs at one moment: the catalogue and the user's metric values,
// recorded unlocks and recorded group completions. Statuses are computed from it (AchievementStatus).
struct AchievementSnapshot
{
    AchievementCatalog catalog;
    QMap<QString, qint64> metrics;
    std::vector<AchievementUnlock> unlocks;
    std::vector<AchievementGroupCompletion> groupCompletions;

    static const AchievementSnapshot& empty();

    QJsonObject toJson() const;
    static AchievementSnapshot fromJson(const QJsonObject& json);

    bool operator==(const AchievementSnapshot&) const = default;
};

} // namespace tarnwick
