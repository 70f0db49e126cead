/*
 * Defines the log category; Qt's logging rules can filter it by the name tarnwick.platform.
 */
#include "Platform/PlatformLog.h"

namespace tarnwick::platform {
Q_LOGGING_CATEGORY(lcPlatform, "tarnwick.platform")
}
