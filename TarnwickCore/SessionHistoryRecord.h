#pragma once

#include "TarnwickCore/AppGroupBlockingType.h"
#include "TarnwickCore/RawSessionType.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

// One row of the account's session history on the backend, keyed by sessionId. The backend
// repository turns it into the row it sends.
struct SessionHistoryRecord
{
    QUuid sessionId;
    QDateTime startTime;
    std::optional<QDateTime> endTime; // absent while the session runs
    std::optional<int> goalMinutes; // absent for a session that runs until unlocked
    RawSessionType sessionType = RawSessionType::applock;
    int itemCategoryId = 1; // integer id of an ItemCategory; this application writes phone
    std::optional<int> activityCategoryId; // integer id of a SessionActivityCategory
    std::optional<int> appBlockCount; // apps in the locked group
    std::optional<AppGroupBlockingType> appBlockType;
    QString context; // "Custom" for a session started by hand, "Schedule" by a schedule
    std::optional<QUuid> experienceId;
    std::optional<QUuid> keyId;
    QString platform; // raw value of the writing AppPlatform
    std::optional<QString> startSource; // analytics names
    std::optional<QString> endReason; // absent while the session runs
    std::optional<QString> lockMode;
};

} // namespace tarnwick
