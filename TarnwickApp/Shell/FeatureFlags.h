#pragma once

namespace tarnwick {

// Switches fixed when the application is assembled.
struct FeatureFlags
{
    bool sessionHistorySyncEnabled = true;
    bool remoteAnalyticsEnabled = true;
    // False when the program runs without a backend: no account, friends, lockers, articles or packs.
    bool accountServiceConfigured = true;

    // A build without a backend configuration: everything that needs one is off.
    static FeatureFlags localOnly() { return { false, false, false }; }
};

} // namespace tarnwick
