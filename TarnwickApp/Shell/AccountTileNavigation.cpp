#include "TarnwickApp/Shell/AccountTileNavigation.h"

namespace tarnwick {

// Out of line like the account source's, and likewise with nothing to release.
AccountTileNavigation::~AccountTileNavigation() = default;

} // namespace tarnwick
