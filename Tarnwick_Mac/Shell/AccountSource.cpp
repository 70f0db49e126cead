/*
 * Defines the defaulted destructor out of line, in this one translation unit.
 */
#include "Tarnwick_Mac/Shell/AccountSource.h"

namespace tarnwick {

AccountSource::~AccountSource() = default;

} // namespace tarnwick
