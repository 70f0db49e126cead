/*
 * Computes achievement statuses from a snapshot's metrics and recorded unlocks. make collects the
 * unlocked tier numbers and the metric value, and the other methods derive counts, the next tier
 * and progress from these. Progress depends on the value, but completion depends on recorded
 * unlocks alone.
 */
#include "TarnwickCore/AchievementStatus.h"

#include <algorithm>

namespace tarnwick {

AchievementStatus AchievementStatus::make(const Achievement& achievement,
    const QMap<QString, qint64>& metrics, const std::vector<AchievementUnlock>& unlocks)
{
    // A set, so a tier recorded twice counts once.
    QSet<qint64> tiers;
    for (const AchievementUnlock& unlock : unlocks) {
        if (unlock.achievementId == achievement.id())
            tiers.insert(unlock.tier);
    }
    return AchievementStatus { achievement, metrics.value(achievement.metric(), 0), tiers };
}

qint64 AchievementStatus::unlockedTierCount() const
{
    // Counts the achievement's own tiers, not the set, so a recorded number that matches no tier
    // adds nothing.
    return std::count_if(achievement.tiers().begin(), achievement.tiers().end(),
        [this](const AchievementTier& tier) { return isUnlocked(tier); });
}

bool AchievementStatus::isCompleted() const
{
    // Only the last tier is looked at. With tiers 1, 2, 3 and just 3 unlocked this is true, while
    // nextTier still returns 1.
    return !achievement.tiers().empty() && isUnlocked(achievement.tiers().back());
}

std::optional<AchievementTier> AchievementStatus::nextTier() const
{
    for (const AchievementTier& tier : achievement.tiers()) {
        if (!isUnlocked(tier))
            return tier;
    }
    return std::nullopt;
}

double AchievementStatus::progress() const
{
    const auto next = nextTier();
    // With tier 10 unlocked, a next threshold of 50 and a value of 30, progress is 30 / 50 = 0.6.
    // An achievement without tiers also gives 1.0, although isCompleted is false for it.
    return next ? clampedProgress(value, next->threshold) : 1.0;
}

double clampedProgress(qint64 current, qint64 goal)
{
    // A goal of 0 or less would divide into infinity or no number at all.
    if (goal <= 0)
        return 0.0;
    // Both sides become double first, since integer division would turn 30 / 50 into 0. A value of
    // 70 gives 1.0 and a negative one 0.0.
    return std::clamp(double(current) / double(goal), 0.0, 1.0);
}

AchievementStatus statusOf(const AchievementSnapshot& snapshot, const Achievement& achievement)
{
    return AchievementStatus::make(achievement, snapshot.metrics, snapshot.unlocks);
}

std::vector<AchievementStatus> ungroupedStatuses(const AchievementSnapshot& snapshot)
{
    std::vector<const Achievement*> ungrouped;
    for (const Achievement& achievement : snapshot.catalog.achievements) {
        if (!achievement.groupId())
            ungrouped.push_back(&achievement);
    }
    // The same ordering as the members of a group in groupStatuses, so both lists need to change
    // together.
    std::stable_sort(ungrouped.begin(), ungrouped.end(), [](const Achievement* a, const Achievement* b) {
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        return a->id() < b->id();
    });
    std::vector<AchievementStatus> statuses;
    for (const Achievement* achievement : ungrouped)
        statuses.push_back(statusOf(snapshot, *achievement));
    return statuses;
}

QSet<QString> unlockedKeys(const AchievementSnapshot& snapshot)
{
    QSet<QString> keys;
    for (const AchievementUnlock& unlock : snapshot.unlocks)
        keys.insert(unlock.id());
    // The "group:" prefix sets completions apart from unlock keys in the shared set.
    for (const AchievementGroupCompletion& completion : snapshot.groupCompletions)
        keys.insert(completion.id());
    return keys;
}

} // namespace tarnwick
