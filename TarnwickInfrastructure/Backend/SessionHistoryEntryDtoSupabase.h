#pragma once

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Social/SocialSessionEntry.h"

#include <QDateTime>
#include <QJsonObject>
#include <functional>
#include <optional>

namespace tarnwick {

// One recent session of a friend or locker member, as embedded under "session_history".
struct SessionHistoryEntryDtoSupabase
{
    QDateTime sessionStartTime;
    std::optional<QDateTime> sessionEndTime;
    std::optional<int> sessionGoalMinutes;
    qint64 itemCategoryId = 0;
    std::optional<qint64> activityCategoryId;
    QString sessionChoice;
    std::optional<int> appLockAppCount;
    std::optional<QString> appLockAppBlockType;

    // Raises AppDecodingError for a missing, null or mistyped required key.
    static SessionHistoryEntryDtoSupabase fromJson(const QJsonObject& row);

    using ReportIssue = std::function<void(const AppDecodingError&)>;
    // Nothing when the row cannot be shown (unknown session type or item category); every problem is
    // handed to `report`, and an unknown activity or block type only leaves that detail out.
    std::optional<SocialSessionEntry> toSocialSessionEntry(const ReportIssue& report) const;
};

// Decodes and converts every session row of `rows`; a row that does not decode or convert is left out
// and its problem reported.
std::vector<SocialSessionEntry> socialSessionEntries(
    const QJsonArray& rows, const SessionHistoryEntryDtoSupabase::ReportIssue& report);

} // namespace tarnwick
