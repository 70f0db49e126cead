#pragma once

namespace tarnwick {

// Switches fixed when the application is assembled.
struct FeatureFlags
{
    bool sessionHistorySyncEnabled = true;
    bool remoteAnalyticsEnabled = true;
};

} // namespace tarnwick
