/*
 * Derives the texts of a failed packs session from its kind. Each method singles out
 * notAuthenticated and gives everything else the serverError text, so a kind added later would
 * read as a server error until each method is extended. Title, message and recovery suggestion are
 * localized; id() and details() are not.
 */
#include "TarnwickExplore/PobbiSessionError.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {

QString PobbiSessionError::id() const
{
    return m_kind == Kind::notAuthenticated ? QStringLiteral("not-authenticated")
                                            : QStringLiteral("server-error");
}

QString PobbiSessionError::title() const
{
    if (m_kind == Kind::notAuthenticated)
        return localized("Explore", "appError.pobbiSession.notAuthenticated.title", "You're signed out");
    return localized("Explore", "appError.pobbiSession.serverError.title", "Couldn't open Pobbi");
}

QString PobbiSessionError::message() const
{
    if (m_kind == Kind::notAuthenticated)
        return localized("Explore", "appError.pobbiSession.notAuthenticated.message",
            "You need to be signed in to open Pobbi.");
    return localized(
        "Explore", "appError.pobbiSession.serverError.message", "Something went wrong while opening Pobbi.");
}

QString PobbiSessionError::details() const
{
    // The error stores nothing but its kind, so a server's own reason cannot appear here.
    return m_kind == Kind::notAuthenticated ? QStringLiteral("No active user session.")
                                            : QStringLiteral("Failed to create a Pobbi session.");
}

// Holds a value for both kinds, unlike ExploreError, where most kinds have no suggestion.
std::optional<QString> PobbiSessionError::recoverySuggestion() const
{
    if (m_kind == Kind::notAuthenticated)
        return localized("Explore", "appError.pobbiSession.notAuthenticated.recovery",
            "Sign in or create an account to continue.");
    return localized("Explore", "appError.pobbiSession.serverError.recovery", "Please try again.");
}

} // namespace tarnwick
