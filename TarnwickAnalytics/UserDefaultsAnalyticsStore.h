#pragma once

#include "TarnwickAnalytics/AnalyticsInstallStore.h"
#include "TarnwickCore/Settings.h"

#include <mutex>

namespace tarnwick {

// The install store over the user's preferences.
class UserDefaultsAnalyticsStore final : public AnalyticsInstallStore
{
public:
    explicit UserDefaultsAnalyticsStore(Settings& settings);
    std::optional<QString> value(AnalyticsInstallKey key) const override;
    void setValue(const std::optional<QString>& value, AnalyticsInstallKey key) override;

private:
    Settings& m_settings;
    mutable std::mutex m_mutex; // one settings object is not safe to share between threads
};

} // namespace tarnwick
