/*
 * Defines the socialLog category, so its output can be filtered as tarnwick.social.
 */
#include "TarnwickSocial/SocialLog.h"

namespace tarnwick {

Q_LOGGING_CATEGORY(socialLog, "tarnwick.social")

} // namespace tarnwick
