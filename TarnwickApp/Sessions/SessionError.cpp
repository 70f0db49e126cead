/*
 * Gives each kind of session refusal its identifier, the localized text shown to the user and a
 * name for diagnostics. id() and message() choose by switch, while details() indexes a table, so a
 * new kind needs an entry in all three.
 */
#include "TarnwickApp/Sessions/SessionError.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {

QString SessionError::id() const
{
    switch (m_kind) {
    case Kind::alreadyRunning:
        return QStringLiteral("session_already_running");
    case Kind::invalidGroup:
        return QStringLiteral("session_invalid_group");
    case Kind::invalidLength:
        return QStringLiteral("session_invalid_length");
    case Kind::cantEndYet:
        return QStringLiteral("session_cant_end_yet");
    case Kind::noEmergencyExitsLeft:
        return QStringLiteral("session_no_emergency_exits_left");
    }
    // Reached only if m_kind holds a value outside the enum.
    return {};
}

QString SessionError::message() const
{
    switch (m_kind) {
    case Kind::alreadyRunning:
        return localized("Mac", "sessions.error.alreadyRunning", "A session is already running.");
    case Kind::invalidGroup:
        return localized("Mac", "sessions.error.invalidGroup", "Pick an app group with something to block.");
    case Kind::invalidLength:
        return localized(
            "Mac", "sessions.error.invalidLength", "Pick a length between 15 minutes and 23 hours.");
    case Kind::cantEndYet:
        return localized("Mac", "sessions.error.cantEndYet", "This session can't be ended yet.");
    case Kind::noEmergencyExitsLeft:
        return localized(
            "Mac", "sessions.error.noEmergencyExitsLeft", "You've used all your emergency exits this month.");
    }
    return {};
}

QString SessionError::details() const
{
    // The order must match Kind, since the enum value is the index: cantEndYet is 3 and picks the
    // fourth name. A kind added without a name here would read past the end of the array.
    static const char* const names[]
        = { "alreadyRunning", "invalidGroup", "invalidLength", "cantEndYet", "noEmergencyExitsLeft" };
    return QStringLiteral("SessionError.") + QString::fromLatin1(names[int(m_kind)]);
}

} // namespace tarnwick
