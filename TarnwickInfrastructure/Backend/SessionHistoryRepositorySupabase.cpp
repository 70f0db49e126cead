/*
 * Turns a session record into a JSON row and upserts it into "session_history". upsertSession()
 * takes the user id from the base class and the zone id from m_timeZone, bundles both with the
 * record in an InsertSessionHistoryDto, and sends what its toJson() builds. The session id is the
 * conflict key, so a session can be written again as it progresses and still has one row.
 */
#include "TarnwickInfrastructure/Backend/SessionHistoryRepositorySupabase.h"

#include "TarnwickCore/Json.h"
#include "TarnwickCore/Uuid.h"

namespace tarnwick {

namespace {

// `convert` runs only for a set value, so the lambdas passed in never have to handle an empty
// optional. Both branches are spelled as QJsonValue to give the conditional a single type.
template <typename T, typename F> QJsonValue orNull(const std::optional<T>& value, F&& convert)
{
    return value ? QJsonValue(convert(*value)) : QJsonValue(QJsonValue::Null);
}

QString uuidJson(const QUuid& id)
{
    return uuidString(id);
}

} // namespace

QJsonObject InsertSessionHistoryDto::toJson() const
{
    const SessionHistoryRecord& r = record;
    QJsonObject json {
        { QStringLiteral("user_id"), uuidJson(userId) },
        { QStringLiteral("session_id"), uuidJson(r.sessionId) },
        { QStringLiteral("start_time"), isoDateTimeString(r.startTime) },
        { QStringLiteral("end_time"),
            orNull(r.endTime, [](const QDateTime& t) { return isoDateTimeString(t); }) },
        { QStringLiteral("goal_minutes"), orNull(r.goalMinutes, [](int m) { return m; }) },
        { QStringLiteral("item_category_id"), r.itemCategoryId },
        { QStringLiteral("activity_category_id"), orNull(r.activityCategoryId, [](int id) { return id; }) },
        { QStringLiteral("session_type"), toString(r.sessionType) },
        { QStringLiteral("context"), r.context },
        { QStringLiteral("key_app_count"), orNull(r.appBlockCount, [](int count) { return count; }) },
        { QStringLiteral("key_block_type"),
            orNull(r.appBlockType, [](AppGroupBlockingType t) { return toString(t); }) },
        { QStringLiteral("experience_id"), orNull(r.experienceId, uuidJson) },
        { QStringLiteral("key_id"), orNull(r.keyId, uuidJson) },
        { QStringLiteral("timezone"), timezone },
        { QStringLiteral("platform"), r.platform },
        { QStringLiteral("lock_mode"), orNull(r.lockMode, [](const QString& s) { return s; }) },
    };
    if (r.startSource)
        json.insert(QStringLiteral("start_source"), *r.startSource);
    if (r.endReason)
        json.insert(QStringLiteral("end_reason"), *r.endReason);
    return json;
}

// An empty `timeZone`, which is the default argument, is replaced by a lookup of the system zone.
// The function is kept rather than its result, so a zone change while the program runs is picked
// up.
SessionHistoryRepositorySupabase::SessionHistoryRepositorySupabase(
    std::shared_ptr<backend::BackendClient> supabase, std::function<QTimeZone()> timeZone)
    : SupabaseRepository(std::move(supabase))
    , m_timeZone(timeZone ? std::move(timeZone) : [] { return QTimeZone::systemTimeZone(); })
{ }

QCoro::Task<void> SessionHistoryRepositorySupabase::upsertSession(SessionHistoryRecord record)
{
    const QUuid userId = currentUserId();
    // The zone is read at each write, so writing a session again from another zone replaces the
    // row's earlier "timezone".
    const InsertSessionHistoryDto dto { userId, std::move(record), QString::fromUtf8(m_timeZone().id()) };
    const auto query = supabase()
                           .from(QStringLiteral("session_history"))
                           .upsert(dto.toJson(), QStringLiteral("session_id"))
                           .select();
    co_await query.execute();
}

} // namespace tarnwick
