/*
 * Defines the Qt logging category for messages filtered as "tarnwick.mac".
 */
#include "Tarnwick_Mac/MacLog.h"

namespace tarnwick {
Q_LOGGING_CATEGORY(lcMac, "tarnwick.mac")
} // namespace tarnwick
