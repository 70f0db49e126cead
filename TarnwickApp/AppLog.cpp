/*
 * Holds the one definition of the logging category declared in the header.
 */
#include "TarnwickApp/AppLog.h"

namespace tarnwick {
Q_LOGGING_CATEGORY(lcApp, "tarnwick.mac")
} // namespace tarnwick
