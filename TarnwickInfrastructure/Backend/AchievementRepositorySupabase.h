#pragma once

#include "TarnwickCore/AchievementRepository.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

namespace tarnwick {

// The achievement catalogue and the signed-in user's progress, read afresh on every call. Backend and
// decoding failures reach the caller unchanged.
class AchievementRepositorySupabase final : public SupabaseRepository, public AchievementRepository
{
public:
    explicit AchievementRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase);

    QCoro::Task<> syncAchievements() override;
    QCoro::Task<> reportMetrics(std::map<AchievementClientMetric, qint64> values) override;
    // Five reads issued together and joined in order; the first failure wins, after every read ended.
    QCoro::Task<AchievementSnapshot> fetchSnapshot() override;
};

} // namespace tarnwick
