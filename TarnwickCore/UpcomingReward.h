#pragma once

#include "TarnwickCore/Achievement.h"
#include "TarnwickCore/AchievementGroup.h"
#include "TarnwickCore/AchievementReward.h"
#include "TarnwickCore/AchievementSnapshot.h"
#include "TarnwickCore/AchievementTier.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// A reward not reached yet, with the user's count toward it.
struct UpcomingReward
{
    // A tier of an achievement, or a whole group.
    struct Target
    {
        enum class Kind
        {
            tier,
            group
        };
        Kind kind = Kind::tier;
        std::optional<Achievement> achievement; // tier targets
        std::optional<AchievementTier> tier; // tier targets
        std::optional<AchievementGroup> group; // group targets

        static Target forTier(Achievement achievement, AchievementTier tier)
        {
            return { Kind::tier, std::move(achievement), std::move(tier), std::nullopt };
        }
        static Target forGroup(AchievementGroup group)
        {
            return { Kind::group, std::nullopt, std::nullopt, std::move(group) };
        }

        bool operator==(const Target&) const = default;
    };

    Target target;
    AchievementReward reward;
    qint64 current = 0;
    qint64 goal = 0;

    // "group:<groupId>" or "<achievementId>:<tier>": the unlocked key the target would get.
    QString id() const;
    // current / goal in 0...1; 0 when the goal is 0 or less.
    double progress() const;

    bool operator==(const UpcomingReward&) const = default;
};

// Every group reward and the first locked rewarded tier of each achievement not yet reached, closest
// to completion first; ties keep group candidates before tier candidates, in display order.
std::vector<UpcomingReward> upcomingRewards(const AchievementSnapshot& snapshot);

} // namespace tarnwick
