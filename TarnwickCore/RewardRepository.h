#pragma once

#include "TarnwickCore/UserReward.h"

#include <QCoroTask>
#include <vector>

namespace tarnwick {

// The signed-in user's granted rewards on the backend.
class RewardRepository
{
public:
    virtual ~RewardRepository() = default;

    virtual QCoro::Task<std::vector<UserReward>> fetchRewards() = 0;
};

} // namespace tarnwick
