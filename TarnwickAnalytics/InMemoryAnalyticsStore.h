/*
 * Declares an install store whose values sit in a hash beside a mutex and are gone once the object
 * is destroyed.
 */
#pragma once

#include "TarnwickAnalytics/AnalyticsInstallStore.h"

#include <QHash>
#include <mutex>

namespace tarnwick {

// The install store in memory only.
class InMemoryAnalyticsStore final : public AnalyticsInstallStore
{
public:
    std::optional<QString> value(AnalyticsInstallKey key) const override;
    void setValue(const std::optional<QString>& value, AnalyticsInstallKey key) override;

private:
    // Mutable so that the const value() is able to lock it.
    mutable std::mutex m_mutex;
    QHash<AnalyticsInstallKey, QString> m_values;
};

} // namespace tarnwick
