/*
 * Defines the logging category that filter rules address as tarnwick.design.
 */
#include "TarnwickDesign/DesignLog.h"

namespace tarnwick {

Q_LOGGING_CATEGORY(lcDesign, "tarnwick.design")

} // namespace tarnwick
