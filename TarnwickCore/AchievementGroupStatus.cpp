/*
 * Builds the display list of groups from a snapshot and counts progress within a group.
 * groupStatuses sorts the groups, gathers and sorts each one's achievements, and has statusOf
 * compute their statuses; the counting methods then work on those stored statuses alone.
 */
#include "TarnwickCore/AchievementGroupStatus.h"

#include <QSet>
#include <algorithm>

namespace tarnwick {

qint64 AchievementGroupStatus::completedAchievementCount() const
{
    return std::count_if(achievements.begin(), achievements.end(),
        [](const AchievementStatus& status) { return status.isCompleted(); });
}

bool AchievementGroupStatus::isCompleted() const
{
    // A recorded group stays completed even when only 2 of its 3 achievements are.
    if (isCompletionRecorded)
        return true;
    // Without the check for an empty list, 0 == 0 would make a group without achievements
    // completed.
    return !achievements.empty() && completedAchievementCount() == qint64(achievements.size());
}

qint64 AchievementGroupStatus::unlockedTierCount() const
{
    qint64 count = 0;
    for (const AchievementStatus& status : achievements)
        count += status.unlockedTierCount();
    return count;
}

std::vector<AchievementGroupStatus> groupStatuses(const AchievementSnapshot& snapshot)
{
    QSet<QString> completed;
    for (const AchievementGroupCompletion& completion : snapshot.groupCompletions)
        completed.insert(completion.groupId);

    std::vector<const AchievementGroup*> groups;
    // Pointers are sorted instead of the groups, so the snapshot keeps its received order. They
    // are valid only while the snapshot lives.
    for (const AchievementGroup& group : snapshot.catalog.groups)
        groups.push_back(&group);
    // Orders 2 "b", 1 "z", 2 "a" come out as z, a, b.
    std::stable_sort(groups.begin(), groups.end(), [](const AchievementGroup* a, const AchievementGroup* b) {
        if (a->sortOrder != b->sortOrder)
            return a->sortOrder < b->sortOrder;
        return a->id < b->id;
    });

    std::vector<AchievementGroupStatus> result;
    for (const AchievementGroup* group : groups) {
        std::vector<const Achievement*> members;
        for (const Achievement& achievement : snapshot.catalog.achievements) {
            // An achievement naming a group the catalogue lacks matches nothing here, and
            // ungroupedStatuses skips it too because its groupId is set.
            if (achievement.groupId() == group->id)
                members.push_back(&achievement);
        }
        if (members.empty())
            continue;
        std::stable_sort(members.begin(), members.end(), [](const Achievement* a, const Achievement* b) {
            if (a->sortOrder() != b->sortOrder())
                return a->sortOrder() < b->sortOrder();
            return a->id() < b->id();
        });
        // The flag holds only what was recorded; isCompleted adds the computed case.
        AchievementGroupStatus status { *group, {}, completed.contains(group->id) };
        for (const Achievement* achievement : members)
            status.achievements.push_back(statusOf(snapshot, *achievement));
        result.push_back(std::move(status));
    }
    return result;
}

} // namespace tarnwick
