#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/TimeLimits/PendingTimeLimitChange.h"
#include "TarnwickApp/TimeLimits/TimeLimit.h"

#include <QList>
#include <QString>

namespace tarnwick {

class AppGroupService;
class TimeLimitService;
struct ScheduleTextContext;

// The wording of time limits shared by the page, the tray window's lines and the editor.

// "Soft" or "Strict".
QString timeLimitModeName(TimeLimitMode mode);
// What happens when the time is up in the mode.
QString timeLimitModeDescription(TimeLimitMode mode);
// "1h a day", or with a different weekend amount "1h a day, 2h at weekends".
QString timeLimitAmountText(const TimeLimit& limit);
// Amount · days · mode.
QString timeLimitSummary(const TimeLimit& limit, const ScheduleTextContext& context);
QString timeLimitSummary(const TimeLimit& limit);
// What a change waiting for tomorrow will do.
QString timeLimitPendingText(const PendingTimeLimitChange& change, const ScheduleTextContext& context);
QString timeLimitPendingText(const PendingTimeLimitChange& change);
// The block-list groups that may be used and have no limit yet, in the service's order.
QList<AppGroup> groupsWithoutLimit(const AppGroupService& appGroups, const TimeLimitService& timeLimits);
// The name shown for a limit's group: a built-in group's localised name, the stored name, or
// "Deleted app group".
QString timeLimitGroupName(const std::optional<AppGroup>& group);

} // namespace tarnwick
