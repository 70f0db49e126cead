#pragma once

#include "TarnwickCore/AppLanguage.h"
#include "TarnwickCore/EmergencyModeRepository.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

namespace tarnwick {

// The signed-in user's emergency exits, through the procedures "use_emergency_exit" and
// "remaining_emergency_exits", each told the user and the platform asking.
class EmergencyModeRepositorySupabase final : public SupabaseRepository, public EmergencyModeRepository
{
public:
    EmergencyModeRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase, AppPlatform platform);

    QCoro::Task<EmergencyExitResult> useEmergencyExit() override;
    QCoro::Task<int> remainingEmergencyExits() override;

private:
    QJsonObject params() const;

    AppPlatform m_platform;
};

} // namespace tarnwick
