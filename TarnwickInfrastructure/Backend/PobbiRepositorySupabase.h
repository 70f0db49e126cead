#pragma once

#include "TarnwickExplore/PobbiRepository.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

#include <QJsonObject>

namespace tarnwick {

// The reply of the edge function "pobbi-session".
struct PobbiSessionResponseDto
{
    QString name;
    QString value;

    static PobbiSessionResponseDto fromJson(const QJsonObject& json);
};

// Mints the packs-site session through the edge function "pobbi-session"; needs a signed-in session.
class PobbiRepositorySupabase final : public SupabaseRepository, public PobbiRepository
{
public:
    explicit PobbiRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase);

    // PobbiSessionError::notAuthenticated without a session; serverError for any failure of the call or
    // of its reply (the cause is dropped: it may carry the session's token).
    QCoro::Task<PobbiSessionCookie> mintSession() override;
};

} // namespace tarnwick
