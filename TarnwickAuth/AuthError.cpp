/*
 * Builds authentication errors and derives their wording from the kind. The factories store a kind
 * plus the payload that belongs to it; id, title, message, recoverySuggestion and details then
 * each switch over that kind, and only id and details read the payload. Title, message and
 * recovery go through the localisation helper, while the other two are made of plain literals and
 * payload text. Each switch groups the kinds in its own way, so two errors may share a title yet
 * differ in message. A new kind needs a case in all five.
 */
#include "TarnwickAuth/AuthError.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Uuid.h"

namespace tarnwick {
namespace {

// Fixes the first argument to "Auth", so callers give only a key and its English wording.
QString text(const char* key, const char* english)
{
    return localized("Auth", key, english);
}

} // namespace

// The private constructor takes only a kind, so each factory fills in the payload afterwards. The
// exception pointer shares ownership of the exception, which stays alive as long as this error or
// a copy of it does.
AuthError AuthError::sessionCodeError(std::exception_ptr error)
{
    AuthError result(Kind::sessionCodeError);
    result.m_error = std::move(error);
    return result;
}

// Differs from sessionCodeError only in its kind and id; title, message, recovery and details are
// built alike for both.
AuthError AuthError::sessionError(std::exception_ptr error)
{
    AuthError result(Kind::sessionError);
    result.m_error = std::move(error);
    return result;
}

// details() returns this string unchanged, so an empty one gives empty details; the message stays
// the general one about an invalid or expired link.
AuthError AuthError::authLinkError(QString errorString)
{
    AuthError result(Kind::authLinkError);
    result.m_errorString = std::move(errorString);
    return result;
}

// Both accounts are kept whole for callers, although details() prints only their ids. Argument
// order matters: the first is reported as existing, the second as new.
AuthError AuthError::accountMismatch(Account existingAccount, Account newAccount)
{
    AuthError result(Kind::accountMismatch);
    result.m_existingAccount = std::move(existingAccount);
    result.m_newAccount = std::move(newAccount);
    return result;
}

AuthError AuthError::providerNotLinked(LinkedAuthProvider provider)
{
    AuthError result(Kind::providerNotLinked);
    result.m_provider = provider;
    return result;
}

// The exception reaches the text only through details(). The message tells the user they have been
// signed out, but creating this error does not sign anyone out.
AuthError AuthError::accountLoadFailed(std::exception_ptr error)
{
    AuthError result(Kind::accountLoadFailed);
    result.m_error = std::move(error);
    return result;
}

// Meant for kinds that carry nothing. A kind with a payload is accepted too, but its fields then
// keep their defaults: of(Kind::providerNotLinked) would name apple, and of(Kind::sessionError)
// would hold a null exception pointer.
AuthError AuthError::of(Kind kind)
{
    return AuthError(kind);
}

// Each kind has its own id, even where title and message are shared. The ids are literals, so
// renaming an enumerator leaves them unchanged.
QString AuthError::id() const
{
    switch (m_kind) {
    case Kind::sessionCodeError:
        return QStringLiteral("session_code_error");
    case Kind::sessionError:
        return QStringLiteral("session_error");
    case Kind::authLinkError:
        return QStringLiteral("auth_link_error");
    case Kind::accountMismatch:
        return QStringLiteral("account_mismatch");
    // The provider's text is appended, so this one kind can yield several ids.
    case Kind::providerNotLinked:
        return QStringLiteral("provider_not_linked_") + toString(m_provider);
    case Kind::accountLoadFailed:
        return QStringLiteral("account_load_failed");
    case Kind::missingAuthCode:
        return QStringLiteral("missing_auth_code");
    case Kind::unauthenticated:
        return QStringLiteral("unauthenticated");
    case Kind::invalidOAuthCredentials:
        return QStringLiteral("invalid_oauth_credentials");
    case Kind::unknownAuthProvider:
        return QStringLiteral("unknown_auth_provider");
    case Kind::usernameTaken:
        return QStringLiteral("username_taken");
    case Kind::invalidCredentials:
        return QStringLiteral("invalid_credentials");
    case Kind::emailNotConfirmed:
        return QStringLiteral("email_not_confirmed");
    case Kind::weakPassword:
        return QStringLiteral("weak_password");
    case Kind::emailInUse:
        return QStringLiteral("email_in_use");
    case Kind::codeExpired:
        return QStringLiteral("code_expired");
    case Kind::samePassword:
        return QStringLiteral("same_password");
    // The id has an "auth_" prefix that the enumerator lacks, so ids cannot be derived from the
    // kind names.
    case Kind::rateLimited:
        return QStringLiteral("auth_rate_limited");
    case Kind::accountSuspended:
        return QStringLiteral("account_suspended");
    }
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a kind without a case. Such a kind would end up here and give an empty string.
    return {};
}

QString AuthError::title() const
{
    switch (m_kind) {
    // Five kinds share this title, and message() then separates them, except for the two session
    // errors. For example, invalidCredentials and accountMismatch read the same here, but only the
    // first goes on to say that the email or password is incorrect.
    case Kind::sessionCodeError:
    case Kind::sessionError:
    case Kind::accountMismatch:
    case Kind::invalidOAuthCredentials:
    case Kind::invalidCredentials:
        return text("appError.auth.signInFailed.title", "Couldn't sign you in");
    // These two kinds also share message and recovery, so only id() and details() tell them apart.
    case Kind::authLinkError:
    case Kind::missingAuthCode:
        return text("appError.auth.linkFailed.title", "This link didn't work");
    case Kind::providerNotLinked:
        return text("appError.auth.providerNotLinked.title", "Account not linked");
    case Kind::accountLoadFailed:
        return text("appError.auth.accountLoadFailed.title", "Couldn't load your account");
    case Kind::unauthenticated:
        return text("appError.auth.unauthenticated.title", "You're signed out");
    case Kind::unknownAuthProvider:
        return text("appError.auth.unknownAuthProvider.title", "Sign in method not supported");
    case Kind::usernameTaken:
        return text("appError.auth.usernameTaken.title", "Username taken");
    case Kind::emailNotConfirmed:
        return text("appError.auth.emailNotConfirmed.title", "Confirm your email");
    case Kind::weakPassword:
        return text("appError.auth.weakPassword.title", "Choose a stronger password");
    case Kind::emailInUse:
        return text("appError.auth.emailInUse.title", "Email already in use");
    case Kind::codeExpired:
        return text("appError.auth.codeExpired.title", "This code didn't work");
    case Kind::samePassword:
        return text("appError.auth.samePassword.title", "Choose a new password");
    case Kind::rateLimited:
        return text("appError.auth.rateLimited.title", "Too many attempts");
    case Kind::accountSuspended:
        return text("appError.auth.accountSuspended.title", "Account suspended");
    }
    return {};
}

// No payload enters this text; the wrapped exception, the link's error string and the account ids
// are left to details().
QString AuthError::message() const
{
    switch (m_kind) {
    case Kind::sessionCodeError:
    case Kind::sessionError:
        return text("appError.auth.sessionFailed.message", "Something went wrong while signing you in.");
    case Kind::authLinkError:
    case Kind::missingAuthCode:
        return text("appError.auth.linkFailed.message", "This link is invalid or has expired.");
    case Kind::accountMismatch:
        return text("appError.auth.accountMismatch.message",
            "This account doesn't match the one already on this device.");
    case Kind::providerNotLinked:
        return text("appError.auth.providerNotLinked.message",
            "You haven't linked this sign in method to your account.");
    case Kind::accountLoadFailed:
        return text("appError.auth.accountLoadFailed.message",
            "Your account couldn't be loaded, so you've been signed out.");
    case Kind::unauthenticated:
        return text("appError.auth.unauthenticated.message", "You need to be signed in to do this.");
    case Kind::invalidOAuthCredentials:
        return text(
            "appError.auth.invalidOAuthCredentials.message", "Your sign in details couldn't be verified.");
    case Kind::unknownAuthProvider:
        return text("appError.auth.unknownAuthProvider.message", "This sign in method isn't supported.");
    case Kind::usernameTaken:
        return text("appError.auth.usernameTaken.message", "Someone else already has this username.");
    case Kind::invalidCredentials:
        return text("appError.auth.invalidCredentials.message", "The email or password is incorrect.");
    case Kind::emailNotConfirmed:
        return text("appError.auth.emailNotConfirmed.message",
            "You need to confirm your email before you can sign in.");
    case Kind::weakPassword:
        return text("appError.auth.weakPassword.message", "This password is too easy to guess.");
    case Kind::emailInUse:
        return text(
            "appError.auth.emailInUse.message", "There's already a Tarnwick account with this email.");
    case Kind::codeExpired:
        return text("appError.auth.codeExpired.message", "The code is incorrect or has expired.");
    case Kind::samePassword:
        return text("appError.auth.samePassword.message",
            "Your new password must be different from your current one.");
    case Kind::rateLimited:
        return text("appError.auth.rateLimited.message", "You've tried this too many times.");
    case Kind::accountSuspended:
        return text("appError.auth.accountSuspended.message", "Your Tarnwick account has been suspended.");
    }
    return {};
}

std::optional<QString> AuthError::recoverySuggestion() const
{
    switch (m_kind) {
    case Kind::sessionCodeError:
    case Kind::sessionError:
    case Kind::invalidOAuthCredentials:
        // This general key has no "auth" part, yet text() still looks it up under "Auth".
        return text("appError.recovery.tryAgain", "Please try again.");
    case Kind::authLinkError:
    case Kind::missingAuthCode:
        return text("appError.auth.linkFailed.recovery", "Request a new link and try again.");
    // These three kinds offer no advice, so callers must handle nullopt. For samePassword the
    // message already says what to change.
    case Kind::accountMismatch:
    case Kind::providerNotLinked:
    case Kind::samePassword:
        return std::nullopt;
    case Kind::accountLoadFailed:
        return text("appError.auth.accountLoadFailed.recovery", "Please sign in again.");
    case Kind::unauthenticated:
        return text("appError.auth.unauthenticated.recovery", "Sign in or create an account to continue.");
    case Kind::unknownAuthProvider:
        return text("appError.auth.unknownAuthProvider.recovery", "Please try another sign in method.");
    case Kind::usernameTaken:
        return text("appError.auth.usernameTaken.recovery", "Try a different username.");
    case Kind::invalidCredentials:
        return text("appError.auth.invalidCredentials.recovery", "Check your details and try again.");
    case Kind::emailNotConfirmed:
        return text(
            "appError.auth.emailNotConfirmed.recovery", "Check your inbox for the confirmation link.");
    case Kind::weakPassword:
        // The limits are only wording here; nothing in this class checks a password. If the 8 to
        // 32 range or the required characters change where passwords are judged, this text has to
        // follow.
        return text("appError.auth.weakPassword.recovery",
            "Use between 8 and 32 characters, including at least one number, one symbol, and both upper "
            "and lowercase letters.");
    case Kind::emailInUse:
        return text("appError.auth.emailInUse.recovery",
            "Sign in instead, or reset your password if you've forgotten it.");
    case Kind::codeExpired:
        return text("appError.auth.codeExpired.recovery", "Request a new code and try again.");
    case Kind::rateLimited:
        return text("appError.auth.rateLimited.recovery", "Please wait a few minutes before trying again.");
    case Kind::accountSuspended:
        return text(
            "appError.auth.accountSuspended.recovery", "Contact support if you think this is a mistake.");
    }
    // An unhandled kind gives no suggestion, whereas the other four functions fall back to an
    // empty string.
    return std::nullopt;
}

// Built from plain literals instead of text(), so the fixed wording stays English whatever the
// language.
QString AuthError::details() const
{
    switch (m_kind) {
    case Kind::sessionCodeError:
    case Kind::sessionError:
        return QStringLiteral("Failed to create session: ") + describeError(m_error);
    case Kind::authLinkError:
        return m_errorString;
    case Kind::accountMismatch:
        // Only the ids are written, which keeps user names and e-mail addresses out of this text.
        return QStringLiteral("Account mismatch. Existing: ") + uuidString(m_existingAccount.id)
            + QStringLiteral(", new: ") + uuidString(m_newAccount.id);
    case Kind::providerNotLinked:
        return QStringLiteral("Provider ") + toString(m_provider) + QStringLiteral(" is not linked.");
    case Kind::accountLoadFailed:
        return QStringLiteral("Failed to fetch the account: ") + describeError(m_error);
    case Kind::missingAuthCode:
        return QStringLiteral("Missing auth code.");
    case Kind::unauthenticated:
        return QStringLiteral("User is not authenticated.");
    case Kind::invalidOAuthCredentials:
        return QStringLiteral("Unable to validate OAuth credentials.");
    case Kind::unknownAuthProvider:
        return QStringLiteral("Unknown auth provider.");
    case Kind::usernameTaken:
        return QStringLiteral("Username is taken");
    case Kind::invalidCredentials:
        return QStringLiteral("Invalid login credentials");
    case Kind::emailNotConfirmed:
        return QStringLiteral("Email not confirmed");
    case Kind::weakPassword:
        return QStringLiteral("Password rejected as weak");
    case Kind::emailInUse:
        return QStringLiteral("Email already registered");
    // Names links as well as codes, although title() and message() speak only of a code.
    case Kind::codeExpired:
        return QStringLiteral("OTP or link expired or invalid");
    case Kind::samePassword:
        return QStringLiteral("New password matches the current one");
    case Kind::rateLimited:
        return QStringLiteral("Auth rate limit reached");
    case Kind::accountSuspended:
        return QStringLiteral("User is banned");
    }
    return {};
}

} // namespace tarnwick
