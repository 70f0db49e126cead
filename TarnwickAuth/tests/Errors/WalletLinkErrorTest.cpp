/*
 * Compares six error kinds with a table of expected ids and texts, building a new error for each
 * row. The table is in English, so that language is set before the texts are read. A second test
 * switches to Spanish, checks that two texts differ from the English, and switches back so that
 * later tests aren't affected.
 */
#include "TarnwickAuth/WalletLinkError.h"

#include "TarnwickCore/Localization.h"

#include <gtest/gtest.h>

using namespace tarnwick;

TEST(WalletLinkError, EveryCaseHasItsHyphenatedIdTextsAndDetails)
{
    using K = WalletLinkError::Kind;
    // One row for each kind. Ids and details are read as Latin-1 and the other texts as UTF-8, so
    // only the latter may hold non-ASCII characters.
    struct Row
    {
        K kind;
        const char* id;
        const char* title;
        const char* message;
        const char* recovery;
        const char* details;
    };
    // The first three kinds share all three of these texts, so only id and details tell them
    // apart.
    const char* other = "Couldn't link your wallet";
    const char* invalid = "This wallet link isn't valid.";
    const char* again = "Start the link again from your wallet.";
    const Row rows[] = {
        { K::invalidLink, "malformed-link", other, invalid, again, "Link is invalid." },
        { K::invalidPayload, "invalid-payload", other, invalid, again, "Invalid payload." },
        { K::invalidSignature, "invalid-signature", other, invalid, again, "Invalid signature." },
        { K::tokenUnusableOrExpired, "token-expired", other, "This wallet link has expired.", again,
            "Token has expired." },
        { K::notAuthenticated, "not-authenticated", "You're signed out",
            "You need to be signed in to link a wallet.", "Sign in or create an account to continue.",
            "No active user session." },
        { K::serverError, "server-error", other, "Something went wrong while linking your wallet.",
            "Please try again.", "A server error occurred." },
    };
    setCurrentLanguage(AppLanguage::en);
    for (const Row& row : rows) {
        const WalletLinkError error(row.kind);
        EXPECT_EQ(error.id(), QString::fromLatin1(row.id));
        EXPECT_EQ(error.domain(), QStringLiteral("WalletLinking"));
        EXPECT_EQ(error.title(), QString::fromUtf8(row.title));
        EXPECT_EQ(error.message(), QString::fromUtf8(row.message));
        EXPECT_EQ(error.description(), error.message());
        EXPECT_EQ(error.recoverySuggestion(), QString::fromUtf8(row.recovery));
        EXPECT_EQ(error.details(), QString::fromLatin1(row.details));
        EXPECT_FALSE(error.isFatal());
        EXPECT_EQ(error, WalletLinkError(row.kind));
    }
    // Both kinds show the same title, message and recovery text, so equality can't rest on those
    // alone.
    EXPECT_FALSE(WalletLinkError(K::invalidLink) == WalletLinkError(K::invalidPayload));
}

TEST(WalletLinkError, SpanishTextsComeFromTheModulesTable)
{
    setCurrentLanguage(AppLanguage::esLatin);
    const WalletLinkError error(WalletLinkError::Kind::notAuthenticated);
    // Only a difference from the English is required, so the Spanish wording can change without
    // touching this test.
    EXPECT_NE(error.title(), QStringLiteral("You're signed out"));
    EXPECT_NE(error.message(), QStringLiteral("You need to be signed in to link a wallet."));
    // Runs even when a check above fails, because EXPECT doesn't end the test. An ASSERT there
    // could return early and leave Spanish set.
    setCurrentLanguage(AppLanguage::en);
}
