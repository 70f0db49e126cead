/*
 * Defines the account interface's virtual destructor, so implementations are destroyed properly
 * through it.
 */
#include "TarnwickApp/Shell/AccountSource.h"

namespace tarnwick {

AccountSource::~AccountSource() = default;

} // namespace tarnwick
