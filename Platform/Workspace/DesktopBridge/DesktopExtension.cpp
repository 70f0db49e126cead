/*
 * Holds the out-of-line destructor of the desktop extension base class.
 */
#include "Platform/Workspace/DesktopBridge/DesktopExtension.h"

namespace tarnwick::platform {

DesktopExtension::~DesktopExtension() = default;

} // namespace tarnwick::platform
