/*
 * Holds the out-of-line definition of the base class's virtual destructor.
 */
#include "Platform/Workspace/Workspace.h"

namespace tarnwick::platform {

Workspace::~Workspace() = default;

} // namespace tarnwick::platform
