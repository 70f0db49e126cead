/*
 * Derives every text of a wallet-link failure from its kind alone. id and details give fixed
 * English text, while title, message and recoverySuggestion go through walletLinkText to be
 * localized. The switches have no default branch, so a compiler that warns about unhandled
 * enumerators can point at the places where a new kind needs a text.
 */
#include "TarnwickAuth/WalletLinkError.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {
namespace {

QString walletLinkText(const char* key, const char* english)
{
    return localized("Auth", key, english);
}

} // namespace

QString WalletLinkError::id() const
{
    switch (m_kind) {
    case Kind::invalidLink:
        return QStringLiteral("malformed-link");
    case Kind::invalidPayload:
        return QStringLiteral("invalid-payload");
    case Kind::invalidSignature:
        return QStringLiteral("invalid-signature");
    case Kind::tokenUnusableOrExpired:
        return QStringLiteral("token-expired");
    case Kind::notAuthenticated:
        return QStringLiteral("not-authenticated");
    case Kind::serverError:
        return QStringLiteral("server-error");
    }
    // Reached only if m_kind holds a value outside the enumerators.
    return {};
}

QString WalletLinkError::title() const
{
    // Only the missing sign-in has a title of its own, under a key outside the walletLink group;
    // the other five kinds share one title.
    if (m_kind == Kind::notAuthenticated)
        return walletLinkText("appError.auth.unauthenticated.title", "You're signed out");
    return walletLinkText("appError.walletLink.other.title", "Couldn't link your wallet");
}

QString WalletLinkError::message() const
{
    switch (m_kind) {
    // Three kinds share this message; id() and details() still tell them apart. For example,
    // invalidPayload gives "invalid-payload" and "Invalid payload."
    case Kind::invalidLink:
    case Kind::invalidPayload:
    case Kind::invalidSignature:
        return walletLinkText("appError.walletLink.invalid.message", "This wallet link isn't valid.");
    case Kind::tokenUnusableOrExpired:
        return walletLinkText(
            "appError.walletLink.tokenUnusableOrExpired.message", "This wallet link has expired.");
    case Kind::notAuthenticated:
        return walletLinkText(
            "appError.walletLink.notAuthenticated.message", "You need to be signed in to link a wallet.");
    case Kind::serverError:
        return walletLinkText(
            "appError.walletLink.serverError.message", "Something went wrong while linking your wallet.");
    }
    return {};
}

std::optional<QString> WalletLinkError::recoverySuggestion() const
{
    switch (m_kind) {
    case Kind::notAuthenticated:
        return walletLinkText(
            "appError.auth.unauthenticated.recovery", "Sign in or create an account to continue.");
    case Kind::serverError:
        return walletLinkText("appError.recovery.tryAgain", "Please try again.");
    // These four kinds leave the switch for the shared advice below it, so every kind gets a
    // suggestion although the return type is optional.
    case Kind::invalidLink:
    case Kind::invalidPayload:
    case Kind::invalidSignature:
    case Kind::tokenUnusableOrExpired:
        break;
    }
    return walletLinkText("appError.walletLink.invalid.recovery", "Start the link again from your wallet.");
}

QString WalletLinkError::details() const
{
    // Not localized, unlike message(): the text stays English whatever language the app uses.
    switch (m_kind) {
    case Kind::invalidLink:
        return QStringLiteral("Link is invalid.");
    case Kind::invalidPayload:
        return QStringLiteral("Invalid payload.");
    case Kind::invalidSignature:
        return QStringLiteral("Invalid signature.");
    case Kind::tokenUnusableOrExpired:
        return QStringLiteral("Token has expired.");
    case Kind::notAuthenticated:
        return QStringLiteral("No active user session.");
    case Kind::serverError:
        return QStringLiteral("A server error occurred.");
    }
    return {};
}

} // namespace tarnwick
