/*
 * Defines the logging category that analytics warnings are written to.
 */
#include "TarnwickAnalytics/AnalyticsLog.h"

namespace tarnwick {
Q_LOGGING_CATEGORY(lcAnalytics, "tarnwick.analytics")
}
