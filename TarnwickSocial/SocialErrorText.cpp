/*
 * Turns a stored exception into display text, giving an empty string for null.
 */
#include "TarnwickSocial/SocialErrorText.h"

#include "TarnwickCore/DetailedError.h"

namespace tarnwick {

QString errorDescription(const std::exception_ptr& error)
{
    if (!error)
        return {};
    return asAppDetailedError(error)->message();
}

} // namespace tarnwick
