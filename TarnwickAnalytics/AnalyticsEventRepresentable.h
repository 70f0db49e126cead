#pragma once

#include "TarnwickAnalytics/AnalyticsValue.h"

#include <QString>

namespace tarnwick {

// An analytics event: a snake_case name and its parameters, built afresh on every read.
class AnalyticsEventRepresentable
{
public:
    virtual ~AnalyticsEventRepresentable() = default;
    virtual QString name() const = 0;
    virtual AnalyticsParameters parameters() const = 0;
};

// Anything that takes events.
class AnalyticsTracking
{
public:
    virtual ~AnalyticsTracking() = default;
    virtual void track(const AnalyticsEventRepresentable& event) = 0;
};

// A value that names a screen for analytics.
class AnalyticsScreen
{
public:
    virtual ~AnalyticsScreen() = default;
    virtual QString name() const = 0;
};

} // namespace tarnwick
