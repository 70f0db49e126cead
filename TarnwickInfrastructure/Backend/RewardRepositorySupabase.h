#pragma once

#include "TarnwickCore/RewardRepository.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

#include <QSet>
#include <QUuid>
#include <functional>
#include <memory>

namespace tarnwick {

// The signed-in user's rewards from "user_rewards", newest grant first, cancelled ones left out. An
// achievement reward whose tier cannot be found is still returned; the problem reaches the error sink
// once per reward for the life of the repository.
class RewardRepositorySupabase final : public SupabaseRepository, public RewardRepository
{
public:
    using ErrorSink = std::function<void(std::exception_ptr)>;

    RewardRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase, ErrorSink logError);

    QCoro::Task<std::vector<UserReward>> fetchRewards() override;

private:
    struct Reports
    {
        ErrorSink logError;
        QSet<QUuid> reportedRewardIds;
    };
    // Shared with a fetch in flight, which may end after the repository is gone.
    std::shared_ptr<Reports> m_reports;
};

} // namespace tarnwick
