#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"

namespace tarnwick {

// A tracker that reports nothing.
class NoOpAnalyticsTracker final : public AnalyticsTracking
{
public:
    void track(const AnalyticsEventRepresentable&) override { }
};

} // namespace tarnwick
