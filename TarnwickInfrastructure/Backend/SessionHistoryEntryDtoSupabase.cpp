/*
 * Turns session_history rows into social session entries in two stages: strict decoding of the
 * columns, then conversion of raw ids and texts into domain values. Problems go to the caller's
 * report function, and depending on the field they drop the entry or just the detail.
 */
#include "TarnwickInfrastructure/Backend/SessionHistoryEntryDtoSupabase.h"

#include "TarnwickCore/Json.h"
#include "TarnwickCore/RawSessionType.h"

namespace tarnwick {

// Only the columns read with an optional reader may be null; a null end time, for example, is kept
// as an absent value.
SessionHistoryEntryDtoSupabase SessionHistoryEntryDtoSupabase::fromJson(const QJsonObject& row)
{
    const JsonReader reader(row, QStringLiteral("SessionHistoryEntryDtoSupabase"));
    SessionHistoryEntryDtoSupabase dto;
    dto.sessionStartTime = reader.dateTime(QStringLiteral("start_time"));
    dto.sessionEndTime = reader.optionalDateTime(QStringLiteral("end_time"));
    dto.sessionGoalMinutes = reader.optionalInteger<int>(QStringLiteral("goal_minutes"));
    dto.itemCategoryId = reader.integer(QStringLiteral("item_category_id"));
    dto.sessionChoice = reader.string(QStringLiteral("session_type"));
    dto.activityCategoryId = reader.optionalInteger(QStringLiteral("activity_category_id"));
    dto.appLockAppCount = reader.optionalInteger<int>(QStringLiteral("key_app_count"));
    dto.appLockAppBlockType = reader.optionalString(QStringLiteral("key_block_type"));
    return dto;
}

std::optional<SocialSessionEntry> SessionHistoryEntryDtoSupabase::toSocialSessionEntry(
    const ReportIssue& report) const
{
    // Without a known session type the entry cannot be classified, so it is dropped after the
    // report.
    const auto rawType = rawSessionTypeFromString(sessionChoice);
    if (!rawType) {
        report(AppDecodingError::stringParseFailed(
            QStringLiteral("RawSessionType"), QStringLiteral("session_type"), sessionChoice));
        return std::nullopt;
    }
    ItemCategory item;
    // The parser signals an unknown id by throwing. Its error is replaced by one that names the
    // column, and the entry is dropped.
    try {
        item = parseItemCategoryIntId(itemCategoryId);
    } catch (const AppDecodingError&) {
        report(AppDecodingError::intParseFailed(
            QStringLiteral("ItemCategory"), QStringLiteral("item_category_id"), itemCategoryId));
        return std::nullopt;
    }
    // An activity is a detail: an unknown id is reported and the entry stays, without an activity.
    // An absent id is not reported.
    std::optional<SessionActivityCategory> activity;
    if (activityCategoryId) {
        activity = sessionActivityCategoryFromIntId(*activityCategoryId);
        if (!activity)
            report(AppDecodingError::intParseFailed(QStringLiteral("SessionActivityCategory"),
                QStringLiteral("activity_category_id"), *activityCategoryId));
    }
    // The default for each raw type other than applock.
    SocialSessionType type = SocialSessionType::tarnwick();
    if (*rawType == RawSessionType::applock) {
        std::optional<SocialSessionAppLockData> data;
        std::optional<AppGroupBlockingType> blockType;
        if (appLockAppBlockType) {
            blockType = appGroupBlockingTypeFromString(*appLockAppBlockType);
            if (!blockType)
                report(AppDecodingError::stringParseFailed(QStringLiteral("AppGroupBlockingType"),
                    QStringLiteral("key_block_type"), *appLockAppBlockType));
        }
        // Needs both halves. A count of 3 with no block type gives an app-lock entry without data,
        // while a count of 0 with a known type still gives data, because presence is tested and
        // not the number.
        if (blockType && appLockAppCount)
            data = SocialSessionAppLockData { *appLockAppCount, *blockType };
        type = SocialSessionType::appLock(data);
    }
    return SocialSessionEntry(sessionStartTime, sessionEndTime, sessionGoalMinutes, type, item, activity);
}

// Converts row by row so that one bad row does not cost the rest: of three rows whose second is
// not an object, two entries come back in their original order.
std::vector<SocialSessionEntry> socialSessionEntries(
    const QJsonArray& rows, const SessionHistoryEntryDtoSupabase::ReportIssue& report)
{
    std::vector<SocialSessionEntry> entries;
    for (const QJsonValue& row : rows) {
        try {
            if (!row.isObject())
                throw AppDecodingError::invalidProperty(QStringLiteral("SessionHistoryEntryDtoSupabase"),
                    QStringLiteral("session_history"), jsonText(row));
            if (auto entry
                = SessionHistoryEntryDtoSupabase::fromJson(row.toObject()).toSocialSessionEntry(report))
                entries.push_back(std::move(*entry));
        } catch (const AppDecodingError& error) {
            // Catches decoding errors thrown for this row. Problems that toSocialSessionEntry has
            // reported itself come back as an empty result, so they are not reported twice.
            report(error);
        }
    }
    return entries;
}

} // namespace tarnwick
