/*
 * Builds the localised wording for a limit, its waiting change and its group, and picks the groups
 * that can still be given a limit. The summary joins amount, weekdays and mode, and the pending
 * text reuses that summary for a changed limit that stays on. The overloads without a context
 * fetch the current one and pass it on.
 */
#include "TarnwickApp/TimeLimits/TimeLimitTexts.h"

#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <QStringList>

namespace tarnwick {

QString timeLimitModeName(TimeLimitMode mode)
{
    return mode == TimeLimitMode::strict ? localized("Mac", "timeLimits.mode.strict", "Strict")
                                         : localized("Mac", "timeLimits.mode.soft", "Soft");
}

QString timeLimitModeDescription(TimeLimitMode mode)
{
    return mode == TimeLimitMode::strict ? localized("Mac", "timeLimits.mode.strict.description",
               "Closed until tomorrow. Only an emergency exit gets past it.")
                                         : localized("Mac", "timeLimits.mode.soft.description",
                                             "Take 5 more minutes at a time, as often as you like.");
}

QString timeLimitAmountText(const TimeLimit& limit)
{
    const QString minutes = formattedDuration(int(limit.minutes));
    // Both amounts are shown only when they differ: 60 minutes with a weekend value of 120 gives
    // the longer text, while 60 with 60, or with no weekend value, gives just the daily amount.
    if (limit.weekendMinutes && *limit.weekendMinutes != limit.minutes)
        return localized("Mac", "timeLimits.amount.weekend", "%1 a day, %2 at weekends")
            .arg(minutes, formattedDuration(int(*limit.weekendMinutes)));
    return localized("Mac", "timeLimits.amount", "%1 a day").arg(minutes);
}

QString timeLimitSummary(const TimeLimit& limit, const ScheduleTextContext& context)
{
    return QStringList { timeLimitAmountText(limit), weekdaysText(limit.weekdays, context),
        timeLimitModeName(limit.mode) }
        .join(QStringLiteral(" \u00B7 "));
}

QString timeLimitSummary(const TimeLimit& limit)
{
    return timeLimitSummary(limit, ScheduleTextContext::current());
}

QString timeLimitPendingText(const PendingTimeLimitChange& change, const ScheduleTextContext& context)
{
    // A change that carries no limit is a deletion. This test has to come first because the lines
    // below dereference the limit.
    if (!change.limit)
        return localized("Mac", "timeLimits.pending.delete", "Deleted from tomorrow.");
    // A waiting version that is switched off gets the short text at the end, even when its amount
    // or weekdays changed as well.
    if (change.limit->isActive)
        return localized("Mac", "timeLimits.pending.change", "From tomorrow: %1.")
            .arg(timeLimitSummary(*change.limit, context));
    return localized("Mac", "timeLimits.pending.off", "Turns off from tomorrow.");
}

QString timeLimitPendingText(const PendingTimeLimitChange& change)
{
    return timeLimitPendingText(change, ScheduleTextContext::current());
}

QList<AppGroup> groupsWithoutLimit(const AppGroupService& appGroups, const TimeLimitService& timeLimits)
{
    QList<AppGroup> groups;
    for (const AppGroup& group : appGroups.selectableGroups()) {
        // The block type is tested first, so groups of another type are dropped without a limit
        // lookup.
        if (group.blockType == AppGroupBlockingType::block && !timeLimits.limitForGroup(group.id))
            groups.append(group);
    }
    return groups;
}

QString timeLimitGroupName(const std::optional<AppGroup>& group)
{
    if (!group)
        return localized("Mac", "timeLimits.groupMissing", "Deleted app group");
    return PresetAppGroup::displayName(group->id, group->name);
}

} // namespace tarnwick
