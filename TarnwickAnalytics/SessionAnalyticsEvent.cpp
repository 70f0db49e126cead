/*
 * Converts session starts and ends to event names and parameters, and maps start sources and end
 * reasons to text and back. An event holds the common session details plus either start or end
 * details; which of the two is present decides the name and the second half of the parameters. The
 * text conversions share one list per enum, so both directions stay consistent.
 */
#include "TarnwickAnalytics/SessionAnalyticsEvent.h"

#include "TarnwickCore/Uuid.h"

#include <algorithm>

namespace tarnwick {
namespace {

// Keeps an absent id absent and gives a present one the same uuidString() form as session_id.
std::optional<AnalyticsValue> optUuid(const std::optional<QUuid>& value)
{
    if (!value)
        return std::nullopt;
    return AnalyticsValue(uuidString(*value));
}

// A text's position is the numeric value of its enumerator, so this order must match
// SessionStartSource. Inserting a text in the middle shifts the meaning of those after it.
const QStringList& startSourceTexts()
{
    static const QStringList texts { QStringLiteral("app"), QStringLiteral("nfc_scan"),
        QStringLiteral("nfc_tap"), QStringLiteral("on_screen_key"), QStringLiteral("shortcut"),
        QStringLiteral("habit_schedule"), QStringLiteral("key_schedule"), QStringLiteral("event_key") };
    return texts;
}

// Follows the same rule for SessionEndReason: position equals enumerator value.
const QStringList& endReasonTexts()
{
    static const QStringList texts { QStringLiteral("goal_reached"), QStringLiteral("manual"),
        QStringLiteral("second_tap"), QStringLiteral("emergency_exit"), QStringLiteral("screen_time_revoked"),
        QStringLiteral("key_schedule_window"), QStringLiteral("event_ended"),
        QStringLiteral("experience_started"), QStringLiteral("app_updated") };
    return texts;
}

} // namespace

QString toString(SessionStartSource source)
{
    // QList::value() returns an empty string for an index outside the list instead of failing.
    return startSourceTexts().value(int(source));
}

std::optional<SessionStartSource> sessionStartSourceFromString(const QString& raw)
{
    // The match is exact and case-sensitive: "nfc_tap" is found at index 2, "NFC_TAP" gives -1 and
    // so no source.
    const qsizetype index = startSourceTexts().indexOf(raw);
    if (index < 0)
        return std::nullopt;
    return SessionStartSource(index);
}

QString toString(SessionEndReason reason)
{
    return endReasonTexts().value(int(reason));
}

// Inverse of toString(SessionEndReason): "manual" is at index 1 and becomes the enumerator with
// value 1, while unlisted text gives no reason.
std::optional<SessionEndReason> sessionEndReasonFromString(const QString& raw)
{
    const qsizetype index = endReasonTexts().indexOf(raw);
    if (index < 0)
        return std::nullopt;
    return SessionEndReason(index);
}

// was_nfc_initiated is not stored but derived from keyId, so it is true exactly when a key id is
// present.
AnalyticsParameters SessionAnalyticsDetails::parameters() const
{
    return compactAnalyticsParameters({
        { QStringLiteral("session_id"), AnalyticsValue(uuidString(sessionId)) },
        { QStringLiteral("session_type"), AnalyticsValue(sessionType) },
        { QStringLiteral("lock_mode"), AnalyticsValue(lockMode) },
        { QStringLiteral("goal_minutes"), optionalAnalyticsValue(goalMinutes) },
        { QStringLiteral("context_type"), AnalyticsValue(contextType) },
        { QStringLiteral("item_category"), AnalyticsValue(itemCategory) },
        { QStringLiteral("activity_category"), optionalAnalyticsValue(activityCategory) },
        { QStringLiteral("key_id"), optUuid(keyId) },
        { QStringLiteral("was_nfc_initiated"), AnalyticsValue(keyId.has_value()) },
        { QStringLiteral("app_group_kind"), optionalAnalyticsValue(appGroupKind) },
        { QStringLiteral("block_type"), optionalAnalyticsValue(blockType) },
        { QStringLiteral("apps_count"), optionalAnalyticsValue(appsCount) },
        { QStringLiteral("experience_id"), optUuid(experienceId) },
    });
}

AnalyticsParameters SessionStartAnalyticsDetails::parameters() const
{
    std::optional<AnalyticsValue> notificationType;
    std::optional<AnalyticsValue> minutesSince;
    // Type and age come from the same optional, so the two notification parameters are either both
    // set or both absent.
    if (recentNotification) {
        notificationType = AnalyticsValue(recentNotification->type);
        minutesSince = AnalyticsValue(recentNotification->minutesAgo);
    }
    // A missing source is reported as "unknown". That text is not in startSourceTexts(), so
    // sessionStartSourceFromString() maps it back to no source.
    return compactAnalyticsParameters({
        { QStringLiteral("start_source"),
            AnalyticsValue(source ? toString(*source) : QStringLiteral("unknown")) },
        { QStringLiteral("categories_count"), optionalAnalyticsValue(categoriesCount) },
        { QStringLiteral("websites_count"), optionalAnalyticsValue(websitesCount) },
        { QStringLiteral("blocks_websites"), optionalAnalyticsValue(blocksWebsites) },
        { QStringLiteral("key_use_count"), optionalAnalyticsValue(keyUseCount) },
        { QStringLiteral("is_first_session"), AnalyticsValue(isFirstSession) },
        { QStringLiteral("active_sessions_count"), AnalyticsValue(activeSessionsCount) },
        { QStringLiteral("days_since_install"), optionalAnalyticsValue(daysSinceInstall) },
        { QStringLiteral("notification_type"), notificationType },
        { QStringLiteral("minutes_since_notification_open"), minutesSince },
    });
}

AnalyticsParameters SessionEndAnalyticsDetails::parameters() const
{
    std::optional<AnalyticsValue> ratio;
    // A missing, zero or negative goal gives no ratio, which also avoids dividing by zero. The
    // casts keep the fraction and the cap stops at 1.0: 30 of 60 minutes gives 0.5, 90 of 60 gives
    // 1.0. The goal is this struct's own goalMinutes, not the one in SessionAnalyticsDetails.
    if (goalMinutes && *goalMinutes > 0)
        ratio = AnalyticsValue(std::min(double(durationMinutes) / double(*goalMinutes), 1.0));
    return compactAnalyticsParameters({
        { QStringLiteral("end_reason"), AnalyticsValue(toString(reason)) },
        { QStringLiteral("duration_minutes"), AnalyticsValue(durationMinutes) },
        { QStringLiteral("did_hit_goal"), AnalyticsValue(didHitGoal) },
        { QStringLiteral("was_discarded"), AnalyticsValue(wasDiscarded) },
        { QStringLiteral("goal_progress_ratio"), ratio },
        { QStringLiteral("knock_count"), optionalAnalyticsValue(knockCount) },
    });
}

SessionAnalyticsEvent SessionAnalyticsEvent::started(
    SessionAnalyticsDetails details, SessionStartAnalyticsDetails start)
{
    SessionAnalyticsEvent event;
    event.m_details = std::move(details);
    // Setting m_start is what marks the event as a start; m_end stays empty.
    event.m_start = std::move(start);
    return event;
}

SessionAnalyticsEvent SessionAnalyticsEvent::ended(
    SessionAnalyticsDetails details, SessionEndAnalyticsDetails end)
{
    SessionAnalyticsEvent event;
    event.m_details = std::move(details);
    // m_start must stay empty here, since name() and parameters() test it first and would
    // otherwise report a start.
    event.m_end = std::move(end);
    return event;
}

QString SessionAnalyticsEvent::name() const
{
    return m_start ? QStringLiteral("session_started") : QStringLiteral("session_ended");
}

AnalyticsParameters SessionAnalyticsEvent::parameters() const
{
    AnalyticsParameters result = m_details.parameters();
    // Reading m_end without a check relies on the factories, each of which fills one of the two.
    const AnalyticsParameters moment = m_start ? m_start->parameters() : m_end->parameters();
    // The start and end keys do not overlap with those of the session details, so the merge adds
    // entries without replacing one. A new key should keep it that way.
    for (auto it = moment.cbegin(); it != moment.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

} // namespace tarnwick
