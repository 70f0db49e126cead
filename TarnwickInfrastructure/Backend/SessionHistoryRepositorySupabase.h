#pragma once

#include "TarnwickCore/SessionHistoryRepository.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

#include <QJsonObject>
#include <QTimeZone>

namespace tarnwick {

// One row of "session_history" as sent: the record plus the user and the time zone at write time.
struct InsertSessionHistoryDto
{
    QUuid userId;
    SessionHistoryRecord record;
    QString timezone;

    // Absent optional values are written as null, except "start_source" and "end_reason", which are
    // left out so an earlier write's values stay on the row.
    QJsonObject toJson() const;
};

// Writes sessions to the backend's history, one row per session id.
class SessionHistoryRepositorySupabase final : public SupabaseRepository, public SessionHistoryRepository
{
public:
    explicit SessionHistoryRepositorySupabase(
        std::shared_ptr<backend::BackendClient> supabase, std::function<QTimeZone()> timeZone = {});

    // AuthError::unauthenticated before any request when nobody is signed in.
    QCoro::Task<void> upsertSession(SessionHistoryRecord record) override;

private:
    std::function<QTimeZone()> m_timeZone;
};

} // namespace tarnwick
