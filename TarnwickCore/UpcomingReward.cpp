/*
 * Lists the rewards still ahead of the user, nearest first. Groups and single achievements from
 * one snapshot each add candidates with a current count and a goal, and the sort compares their
 * progress. A grouped achievement can therefore appear through its own tier as well as through its
 * group.
 */
#include "TarnwickCore/UpcomingReward.h"

#include "TarnwickCore/AchievementGroupStatus.h"

#include <algorithm>

namespace tarnwick {

// Missing target parts do not fail: an absent group or achievement leaves its id empty, and an
// absent tier counts as 0.
QString UpcomingReward::id() const
{
    if (target.kind == Target::Kind::group)
        return QStringLiteral("group:") + (target.group ? target.group->id : QString());
    const QString achievementId = target.achievement ? target.achievement->id() : QString();
    return achievementId + u':' + QString::number(target.tier ? target.tier->tier : 0);
}

double UpcomingReward::progress() const
{
    return clampedProgress(current, goal);
}

std::vector<UpcomingReward> upcomingRewards(const AchievementSnapshot& snapshot)
{
    const std::vector<AchievementGroupStatus> groups = groupStatuses(snapshot);
    std::vector<UpcomingReward> candidates;
    for (const AchievementGroupStatus& group : groups) {
        if (group.isCompleted() || !group.group.reward)
            continue;
        // A group counts finished achievements: 2 done out of 5 gives current 2 and goal 5.
        candidates.push_back(UpcomingReward { UpcomingReward::Target::forGroup(group.group),
            *group.group.reward, group.completedAchievementCount(), qint64(group.achievements.size()) });
    }

    // Grouped achievements go in before ungrouped ones, an order that decides ties later.
    std::vector<AchievementStatus> statuses;
    for (const AchievementGroupStatus& group : groups)
        statuses.insert(statuses.end(), group.achievements.begin(), group.achievements.end());
    const std::vector<AchievementStatus> ungrouped = ungroupedStatuses(snapshot);
    statuses.insert(statuses.end(), ungrouped.begin(), ungrouped.end());

    for (const AchievementStatus& status : statuses) {
        const auto& tiers = status.achievement.tiers();
        // Locked tiers without a reward are passed over, so the tier found need not be the next
        // one to unlock.
        const auto tier = std::find_if(tiers.begin(), tiers.end(), [&](const AchievementTier& candidate) {
            return !status.isUnlocked(candidate) && candidate.reward;
        });
        if (tier == tiers.end())
            continue;
        // The value is capped at the threshold, so a count of 12 toward a locked tier of 10 is
        // stored as 10.
        candidates.push_back(UpcomingReward { UpcomingReward::Target::forTier(status.achievement, *tier),
            *tier->reward, std::min(status.value, tier->threshold), tier->threshold });
    }

    // The sort must be stable to keep the insertion order among equal progress; 7 of 10 comes
    // before 1 of 2.
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const UpcomingReward& a, const UpcomingReward& b) { return a.progress() > b.progress(); });
    return candidates;
}

} // namespace tarnwick
