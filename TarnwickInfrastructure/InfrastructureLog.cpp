/*
 * Defines the category under the name that logging filter rules match.
 */
#include "TarnwickInfrastructure/InfrastructureLog.h"

namespace tarnwick {
Q_LOGGING_CATEGORY(lcInfrastructure, "tarnwick.infrastructure")
}
