/*
 * Accepts a username by its grapheme count, with both limits, 3 and 20, included.
 */
#include "TarnwickAuth/UsernameRules.h"

#include "TarnwickCore/Graphemes.h"

namespace tarnwick {

bool UsernameRules::isValid(const QString& text)
{
    const int length = graphemeCount(text);
    return length >= minLength && length <= maxLength;
}

} // namespace tarnwick
