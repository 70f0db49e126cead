#pragma once

#include "TarnwickCore/Achievement.h"
#include "TarnwickCore/AchievementSnapshot.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// One achievement with the user's metric value and the tiers the backend recorded as unlocked. A value
// past a threshold does not unlock anything by itself.
struct AchievementStatus
{
    Achievement achievement;
    qint64 value = 0;
    QSet<qint64> unlockedTiers;

    // The unlocks of `achievement` among `unlocks`; the metric's value, 0 when the map lacks it.
    static AchievementStatus make(const Achievement& achievement, const QMap<QString, qint64>& metrics,
        const std::vector<AchievementUnlock>& unlocks);

    const QString& id() const { return achievement.id(); }
    bool isUnlocked(const AchievementTier& tier) const { return unlockedTiers.contains(tier.tier); }
    qint64 unlockedTierCount() const;
    // The last tier in stored order is unlocked; false without tiers.
    bool isCompleted() const;
    // The first tier in stored order that is not unlocked.
    std::optional<AchievementTier> nextTier() const;
    // value / next threshold in 0...1, measured from 0; 1 without a next tier; 0 for a threshold of 0 or
    // less.
    double progress() const;

    bool operator==(const AchievementStatus&) const = default;
};

// The fraction current / goal clamped to 0...1; 0 when the goal is 0 or less.
double clampedProgress(qint64 current, qint64 goal);

// The status of `achievement` with the snapshot's own metrics and unlocks.
AchievementStatus statusOf(const AchievementSnapshot& snapshot, const Achievement& achievement);
// Achievements outside any group, in display order (sort order, then id).
std::vector<AchievementStatus> ungroupedStatuses(const AchievementSnapshot& snapshot);
// "<achievementId>:<tier>" per recorded unlock and "group:<groupId>" per recorded completion.
QSet<QString> unlockedKeys(const AchievementSnapshot& snapshot);

} // namespace tarnwick
