/*
 * Reads and upserts one preferences row per user, and asks an edge function about marketing
 * emails. The edition chosen at construction decides which activity columns are used; reads rename
 * them to common keys so that one decoder serves both editions, while saves write the real column
 * names. Reading and setting the marketing subscription share one call whose body differs only by
 * an optional flag.
 */
#include "TarnwickInfrastructure/Backend/NotificationPreferencesRepositorySupabase.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"
#include "TarnwickCore/Uuid.h"

#include <QJsonArray>

namespace tarnwick {

// Expects the activity keys without the "mac_" prefix, so a select of the Mac columns has to alias
// them first.
NotificationPreferencesDtoSupabase NotificationPreferencesDtoSupabase::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("NotificationPreferencesDtoSupabase"));
    NotificationPreferencesDtoSupabase dto;
    dto.userId = reader.uuid(QStringLiteral("user_id"));
    dto.preferences.friendRequests = reader.boolean(QStringLiteral("friend_requests"));
    dto.preferences.friendActivity = reader.boolean(QStringLiteral("friend_activity"));
    dto.preferences.lockerRequests = reader.boolean(QStringLiteral("locker_requests"));
    dto.preferences.lockerActivity = reader.boolean(QStringLiteral("locker_activity"));
    return dto;
}

NotificationPreferencesRepositorySupabase::NotificationPreferencesRepositorySupabase(
    std::shared_ptr<backend::BackendClient> supabase, NotificationActivityColumns activityColumns)
    : SupabaseRepository(std::move(supabase))
    , m_activityColumns(activityColumns)
{ }

QCoro::Task<NotificationPreferences> NotificationPreferencesRepositorySupabase::fetchPreferences()
{
    const QUuid userId = currentUserId();
    const bool mac = m_activityColumns == NotificationActivityColumns::mac;
    // In PostgREST "alias:column" renames a column in the reply. The Mac value of
    // mac_friend_activity therefore arrives as friend_activity, the key the decoder looks for.
    const QString columns = mac
        ? QStringLiteral("user_id, friend_requests, friend_activity:mac_friend_activity, "
                         "locker_requests, locker_activity:mac_locker_activity")
        : QStringLiteral("user_id, friend_requests, friend_activity, locker_requests, locker_activity");
    // Uses a limit rather than single(), so a user without a row gives an empty array and not an
    // error.
    const auto query = supabase()
                           .from(QStringLiteral("notification_preferences"))
                           .select(columns)
                           .eq(QStringLiteral("user_id"), userId)
                           .limit(1);
    const backend::PostgrestResponse response = co_await query.execute();
    const QJsonValue rows = response.json();
    if (!rows.isArray())
        throw AppDecodingError::invalidProperty(
            QStringLiteral("NotificationPreferencesDtoSupabase"), QStringLiteral("rows"), jsonText(rows));
    const QJsonArray array = rows.toArray();
    if (!array.isEmpty()) {
        if (!array.first().isObject())
            throw AppDecodingError::invalidProperty(QStringLiteral("NotificationPreferencesDtoSupabase"),
                QStringLiteral("row"), jsonText(array.first()));
        const NotificationPreferences found
            = NotificationPreferencesDtoSupabase::fromJson(array.first().toObject()).preferences;
        co_return found;
    }
    // Reached when the user has no row. Nothing is stored here; a row appears with the first save.
    NotificationPreferences defaults = NotificationPreferences::defaults();
    if (mac) {
        defaults.friendActivity = false;
        defaults.lockerActivity = false;
    }
    co_return defaults;
}

QCoro::Task<> NotificationPreferencesRepositorySupabase::savePreferences(NotificationPreferences preferences)
{
    const QUuid userId = currentUserId();
    const bool mac = m_activityColumns == NotificationActivityColumns::mac;
    // Uses the true column names, as aliases exist only in a select. The other edition's activity
    // columns are left out, so an upsert onto an existing row does not overwrite them.
    const QJsonObject row {
        { QStringLiteral("user_id"), uuidString(userId) },
        { QStringLiteral("friend_requests"), preferences.friendRequests },
        { mac ? QStringLiteral("mac_friend_activity") : QStringLiteral("friend_activity"),
            preferences.friendActivity },
        { QStringLiteral("locker_requests"), preferences.lockerRequests },
        { mac ? QStringLiteral("mac_locker_activity") : QStringLiteral("locker_activity"),
            preferences.lockerActivity },
    };
    // "user_id" is the conflict column: a second save updates the user's row instead of adding
    // another.
    const auto query
        = supabase().from(QStringLiteral("notification_preferences")).upsert(row, QStringLiteral("user_id"));
    co_await query.execute();
}

QCoro::Task<MarketingEmailStatus> NotificationPreferencesRepositorySupabase::fetchMarketingEmails()
{
    // No value means a question: the function is called with an empty body and just reports the
    // state.
    return callMarketingEmails(std::nullopt);
}

QCoro::Task<MarketingEmailStatus> NotificationPreferencesRepositorySupabase::setMarketingEmails(
    bool subscribed)
{
    return callMarketingEmails(subscribed);
}

// The match is exact and case-sensitive, so "Subscribed" reads as unsubscribed, as does a state
// added to the function later.
MarketingEmailStatus NotificationPreferencesRepositorySupabase::marketingStatusFromState(const QString& state)
{
    if (state == u"subscribed")
        return MarketingEmailStatus::subscribed;
    if (state == u"noEmail")
        return MarketingEmailStatus::noEmail;
    return MarketingEmailStatus::unsubscribed;
}

QCoro::Task<MarketingEmailStatus> NotificationPreferencesRepositorySupabase::callMarketingEmails(
    std::optional<bool> subscribed)
{
    // Only makes sure someone is signed in; the function finds the account from the session.
    currentUserId();
    // An absent key and false differ: an empty object asks for the state, while "subscribed":
    // false ends the subscription.
    QJsonObject body;
    if (subscribed)
        body.insert(QStringLiteral("subscribed"), *subscribed);
    const backend::FunctionsClient functions = supabase().functions();
    const backend::FunctionResponse response
        = co_await functions.invoke(QStringLiteral("marketing_emails"), QJsonValue(body));
    const JsonReader reader(response.jsonObject(), QStringLiteral("MarketingEmailsResponseDto"));
    // The fallback to unsubscribed covers unknown texts only; a reply without a "state" string
    // fails in the reader instead.
    const MarketingEmailStatus status = marketingStatusFromState(reader.string(QStringLiteral("state")));
    co_return status;
}

} // namespace tarnwick
