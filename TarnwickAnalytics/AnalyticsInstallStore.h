#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// The five facts analytics keeps across launches; the raw values are the preference keys.
enum class AnalyticsInstallKey
{
    optedOut,
    installId,
    firstLaunchDate,
    usedFeatures,
    lastNotificationOpen
};

QString toString(AnalyticsInstallKey key);
std::optional<AnalyticsInstallKey> analyticsInstallKeyFromString(const QString& raw);
const std::vector<AnalyticsInstallKey>& allAnalyticsInstallKeys();

// A tiny store of optional texts. Safe to call from any thread; read-modify-writes are the caller's.
class AnalyticsInstallStore
{
public:
    virtual ~AnalyticsInstallStore() = default;
    virtual std::optional<QString> value(AnalyticsInstallKey key) const = 0;
    // An absent value removes the key.
    virtual void setValue(const std::optional<QString>& value, AnalyticsInstallKey key) = 0;
};

} // namespace tarnwick
