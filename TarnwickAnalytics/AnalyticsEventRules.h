#pragma once

#include "TarnwickAnalytics/AnalyticsValue.h"

#include <QString>

namespace tarnwick::AnalyticsEventRules {

constexpr int maxEventNameLength = 40;
constexpr int maxParameterCount = 25;
constexpr int maxStringValueLength = 100; // user-perceived characters
constexpr double appSessionTimeout = 1800.0; // seconds
constexpr double notificationAttributionWindow = 3600.0; // seconds

// One lower-case ASCII letter followed by up to 39 of a-z, 0-9 and "_".
bool isValidEventName(const QString& name);
// Texts longer than 100 user-perceived characters are cut; other values pass unchanged.
AnalyticsValue sanitizedValue(const AnalyticsValue& value);
// The first 25 keys in ascending order, each value sanitised.
AnalyticsParameters sanitizedParameters(const AnalyticsParameters& parameters);

} // namespace tarnwick::AnalyticsEventRules
