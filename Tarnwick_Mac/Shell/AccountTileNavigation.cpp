/*
 * Defines the defaulted destructor out of line, in this one translation unit.
 */
#include "Tarnwick_Mac/Shell/AccountTileNavigation.h"

namespace tarnwick {

AccountTileNavigation::~AccountTileNavigation() = default;

} // namespace tarnwick
