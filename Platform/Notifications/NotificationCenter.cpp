/*
 * Defines the abstract interface's destructor out of line; concrete centres implement the rest.
 */
#include "Platform/Notifications/NotificationCenter.h"

namespace tarnwick::platform {

NotificationCenter::~NotificationCenter() = default;

} // namespace tarnwick::platform
