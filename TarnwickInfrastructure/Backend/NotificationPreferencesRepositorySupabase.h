#pragma once

#include "TarnwickAuth/NotificationPreferencesRepository.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

#include <QJsonObject>

namespace tarnwick {

// Which pair of activity columns of "notification_preferences" an edition reads and writes; the two
// request columns are shared by all of an account's devices.
enum class NotificationActivityColumns
{
    phone,
    mac
};

// A row of "notification_preferences" as read (the Mac columns are renamed to these keys in the select).
struct NotificationPreferencesDtoSupabase
{
    QUuid userId;
    NotificationPreferences preferences;

    // Every key is required and must be of its type: AppDecodingError otherwise.
    static NotificationPreferencesDtoSupabase fromJson(const QJsonObject& json);
};

// The account's notification switches in "notification_preferences" and its marketing-email
// subscription through the edge function "marketing_emails".
class NotificationPreferencesRepositorySupabase final : public SupabaseRepository,
                                                        public NotificationPreferencesRepository
{
public:
    NotificationPreferencesRepositorySupabase(
        std::shared_ptr<backend::BackendClient> supabase, NotificationActivityColumns activityColumns);

    // No row yet: the defaults of the edition (the Mac's activity switches start off).
    QCoro::Task<NotificationPreferences> fetchPreferences() override;
    // Upserts on "user_id"; only the edition's own activity columns are sent.
    QCoro::Task<> savePreferences(NotificationPreferences preferences) override;
    QCoro::Task<MarketingEmailStatus> fetchMarketingEmails() override;
    QCoro::Task<MarketingEmailStatus> setMarketingEmails(bool subscribed) override;

    // "subscribed" and "noEmail" exactly; every other text reads as unsubscribed.
    static MarketingEmailStatus marketingStatusFromState(const QString& state);

private:
    QCoro::Task<MarketingEmailStatus> callMarketingEmails(std::optional<bool> subscribed);

    NotificationActivityColumns m_activityColumns;
};

} // namespace tarnwick
