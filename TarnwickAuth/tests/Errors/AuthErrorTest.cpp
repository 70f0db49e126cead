/*
 * Checks the ids, texts and flags of AuthError and the raw texts of LinkedAuthProvider. A helper
 * builds one error for each listed kind, and the first test holds them all to the same rules, such
 * as a distinct id and details that aren't empty. The second test pins exact texts, above all
 * where they depend on the values an error carries. The expected texts are English, and no test
 * here sets the language.
 */
#include "TarnwickAuth/AuthError.h"

#include "TarnwickCore/CoreErrors.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// Builds 19 errors: six through factories that take a payload and 13 through of, which needs only
// the kind. A new kind has to be added here by hand, and the count in the test below raised with
// it.
std::vector<AuthError> everyCase()
{
    using K = AuthError::Kind;
    const Account a { QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159")), {},
        QStringLiteral("a@b.co"), {} };
    const Account b { QUuid::fromString(QStringLiteral("0b7a3c2e-1111-4222-8333-444455556666")), {},
        QStringLiteral("c@d.co"), {} };
    // Copies of an exception_ptr share one exception, so a single cause serves three errors.
    const auto cause = std::make_exception_ptr(NetworkError::offline());
    std::vector<AuthError> cases {
        AuthError::sessionCodeError(cause),
        AuthError::sessionError(cause),
        AuthError::authLinkError(QStringLiteral("otp_expired")),
        AuthError::accountMismatch(a, b),
        AuthError::providerNotLinked(LinkedAuthProvider::apple),
        AuthError::accountLoadFailed(cause),
    };
    for (const K kind :
        { K::missingAuthCode, K::unauthenticated, K::invalidOAuthCredentials, K::unknownAuthProvider,
            K::usernameTaken, K::invalidCredentials, K::emailNotConfirmed, K::weakPassword, K::emailInUse,
            K::codeExpired, K::samePassword, K::rateLimited, K::accountSuspended })
        cases.push_back(AuthError::of(kind));
    return cases;
}

} // namespace

TEST(AuthError, EveryCaseIsAnAuthErrorWithItsOwnIdAndItsMessageAsDescription)
{
    const auto cases = everyCase();
    // A wrong count ends the test here, since the check on distinct ids at the end relies on 19
    // errors.
    ASSERT_EQ(cases.size(), 19u);
    // A set drops duplicates, so two errors with the same id would leave 18 entries instead of 19.
    QSet<QString> ids;
    for (const AuthError& error : cases) {
        ids.insert(error.id());
        EXPECT_EQ(error.domain(), u"Auth");
        EXPECT_FALSE(error.isFatal());
        EXPECT_EQ(error.description(), error.message());
        EXPECT_NE(error.description(), error.title());
        // Details of authLinkError come from its argument and are empty for an empty one, so the
        // helper passes a code that has text.
        EXPECT_FALSE(error.details().isEmpty()) << error.id().toStdString();
        // Stays itself when turned into a detailed error.
        EXPECT_EQ(asAppDetailedError(std::make_exception_ptr(error))->id(), error.id());
    }
    EXPECT_EQ(ids.size(), 19);
}

TEST(AuthError, CasesWithTheirOwnShape)
{
    const auto notLinked = AuthError::providerNotLinked(LinkedAuthProvider::email);
    // The provider's raw text ends the id, so the same kind has a different id for each provider.
    EXPECT_EQ(notLinked.id(), u"provider_not_linked_email");
    EXPECT_EQ(notLinked.title(), u"Account not linked");
    EXPECT_EQ(notLinked.recoverySuggestion(), std::nullopt);
    EXPECT_EQ(notLinked.details(), u"Provider email is not linked.");

    const Account a { QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159")), {}, {}, {} };
    const Account b { QUuid::fromString(QStringLiteral("0b7a3c2e-1111-4222-8333-444455556666")), {}, {}, {} };
    const auto mismatch = AuthError::accountMismatch(a, b);
    EXPECT_EQ(mismatch.recoverySuggestion(), std::nullopt);
    EXPECT_EQ(mismatch.title(), u"Couldn't sign you in");
    // The first argument is the existing account and the second the new one. Ids are printed in
    // upper case without braces, though they were parsed from lower case.
    EXPECT_EQ(mismatch.details(),
        u"Account mismatch. Existing: FF1C64D3-31B1-47A9-9A5A-AE5012A54159, new: "
        u"0B7A3C2E-1111-4222-8333-444455556666");

    EXPECT_EQ(AuthError::of(AuthError::Kind::rateLimited).id(), u"auth_rate_limited");
    const auto session
        = AuthError::sessionError(std::make_exception_ptr(UrlLoadingError(-1004, QStringLiteral("refused"))));
    // The text of the cause, "refused", is appended to a fixed prefix; its code -1004 doesn't
    // appear.
    EXPECT_EQ(session.details(), u"Failed to create session: refused");
    EXPECT_EQ(AuthError::authLinkError(QString()).details(), QString());

    const auto signedOut = AuthError::unauthenticated();
    EXPECT_EQ(signedOut.id(), u"unauthenticated");
    EXPECT_EQ(signedOut.title(), u"You're signed out");
    EXPECT_EQ(signedOut.message(), u"You need to be signed in to do this.");
    EXPECT_EQ(signedOut.recoverySuggestion(), u"Sign in or create an account to continue.");
    EXPECT_EQ(signedOut.details(), u"User is not authenticated.");
}

TEST(LinkedAuthProvider, RawTexts)
{
    // Parsing is case-sensitive: "apple" is known, while "Apple" gives nullopt.
    EXPECT_EQ(linkedAuthProviderFromString(QStringLiteral("apple")), LinkedAuthProvider::apple);
    EXPECT_EQ(linkedAuthProviderFromString(QStringLiteral("email")), LinkedAuthProvider::email);
    EXPECT_EQ(linkedAuthProviderFromString(QStringLiteral("Apple")), std::nullopt);
    EXPECT_EQ(
        allLinkedAuthProviders(), (std::vector { LinkedAuthProvider::apple, LinkedAuthProvider::email }));
}
