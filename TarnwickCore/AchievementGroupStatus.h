#pragma once

#include "TarnwickCore/AchievementGroup.h"
#include "TarnwickCore/AchievementStatus.h"

#include <vector>

namespace tarnwick {

// A group with its achievements' statuses in display order and whether its completion is recorded.
struct AchievementGroupStatus
{
    AchievementGroup group;
    std::vector<AchievementStatus> achievements;
    bool isCompletionRecorded = false;

    const QString& id() const { return group.id; }
    qint64 completedAchievementCount() const;
    // A recorded completion wins; otherwise every achievement completed (false when there are none).
    bool isCompleted() const;
    qint64 unlockedTierCount() const;

    bool operator==(const AchievementGroupStatus&) const = default;
};

// Every group that has at least one achievement, in display order (sort order, then id), each with
// its achievements in display order.
std::vector<AchievementGroupStatus> groupStatuses(const AchievementSnapshot& snapshot);

} // namespace tarnwick
