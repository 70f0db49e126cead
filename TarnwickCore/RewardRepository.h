#pragma once

#include <QCoroTask>
#include <vector>

#include "TarnwickCore/UserReward.h"

namespace tarnwick {

// The signed-in user's granted rewards on the backend.
class RewardRepository
{
public:
    virtual ~RewardRepository() = default;

    virtual QCoro::Task<std::vector<UserReward>> fetchRewards() = 0;
};

} // namespace tarnwick
