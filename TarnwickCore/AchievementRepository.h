#pragma once

#include "TarnwickCore/AchievementClientMetric.h"
#include "TarnwickCore/AchievementSnapshot.h"

#include <QCoroTask>
#include <map>

namespace tarnwick {

// The backend's achievement data for the signed-in user. Failures are the implementation's.
class AchievementRepository
{
public:
    virtual ~AchievementRepository() = default;

    virtual QCoro::Task<> syncAchievements() = 0;
    virtual QCoro::Task<> reportMetrics(std::map<AchievementClientMetric, qint64> values) = 0;
    virtual QCoro::Task<AchievementSnapshot> fetchSnapshot() = 0;
};

} // namespace tarnwick
