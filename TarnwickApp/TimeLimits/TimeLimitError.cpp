/*
 * Turns each kind of refusal into a fixed identifier, a localized sentence for the user and a
 * technical name for logs.
 */
#include "TarnwickApp/TimeLimits/TimeLimitError.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {

QString TimeLimitError::id() const
{
    // There is no default case, so a compiler that checks enum switches can point out a kind that
    // was added but not handled here.
    switch (m_kind) {
    case Kind::invalid:
        return QStringLiteral("time_limit_invalid");
    case Kind::groupTaken:
        return QStringLiteral("time_limit_group_taken");
    case Kind::notFound:
        return QStringLiteral("time_limit_not_found");
    }
    return {};
}

QString TimeLimitError::message() const
{
    switch (m_kind) {
    case Kind::invalid:
        return localized(
            "Mac", "timeLimits.error.invalid", "Pick an app group, how long, and at least one day.");
    case Kind::groupTaken:
        return localized("Mac", "timeLimits.error.groupTaken",
            "This app group already has a time limit. Change that one instead.");
    case Kind::notFound:
        return localized("Mac", "timeLimits.error.notFound", "This time limit has been deleted.");
    }
    return {};
}

QString TimeLimitError::details() const
{
    // Indexed by the kind's number, so the names must stay in the enum's order: groupTaken is 1
    // and gives "TimeLimitError.groupTaken".
    static const char* const names[] = { "invalid", "groupTaken", "notFound" };
    return QStringLiteral("TimeLimitError.") + QString::fromLatin1(names[int(m_kind)]);
}

} // namespace tarnwick
