/*
 * Converts exceptions of several kinds with asAppDetailedError and checks the id, domain and texts
 * that come out, then checks decoding and persistence errors built straight from their factory
 * functions. URL loading codes become network errors, an error that already carries details passes
 * through, and a foreign exception becomes an unexpected one. Most expected texts are English, so
 * the localization test, which switches the shared current language, sets it back to English at
 * its end.
 */
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Localization.h"

#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// make_exception_ptr copies by static type; taking the argument as auto keeps the concrete type,
// so the stored exception can still be recognised as UrlLoadingError or PlainError instead of a
// sliced base.
std::exception_ptr wrap(auto error)
{
    return std::make_exception_ptr(error);
}

// Stands for an exception the library has no mapping for; its type name and its what() text both
// turn up in the expected id and details.
struct PlainError : std::exception
{
    const char* what() const noexcept override { return "plain failure"; }
};

} // namespace

TEST(DetailedError, UrlLoadingCodesMapToNetworkErrors)
{
    struct Row
    {
        int code;
        const char* id;
    };
    // The last rows show the fallback: 500 is not even negative like the other codes, yet it still
    // gives request_failed instead of failing to convert.
    const Row rows[] = {
        { -1009, "offline" },
        { -1005, "offline" },
        { -1020, "offline" },
        { -1018, "offline" },
        { -1004, "offline" },
        { -1003, "offline" },
        { -1006, "offline" },
        { -1001, "timed_out" },
        { -1011, "request_failed" },
        { -999, "request_failed" },
        { 500, "request_failed" },
    };
    for (const auto& row : rows) {
        const auto detailed = asAppDetailedError(wrap(UrlLoadingError(row.code)));
        EXPECT_EQ(detailed->id(), QString::fromUtf8(row.id)) << row.code;
        EXPECT_EQ(detailed->domain(), u"Network");
        EXPECT_FALSE(detailed->isFatal());
    }
    // Codes that share the request_failed id can still be told apart, since the details keep the
    // original number.
    const auto failed = asAppDetailedError(wrap(UrlLoadingError(-1011)));
    EXPECT_EQ(failed->details(), u"Request failed with URLError code -1011");
}

TEST(DetailedError, DetailedErrorComesBackUnchanged)
{
    const auto error = wrap(
        AppDecodingError::missingProperty(QStringLiteral("LockerDtoSupabase"), QStringLiteral("selfId")));
    const auto detailed = asAppDetailedError(error);
    EXPECT_EQ(detailed->id(), u"missing_property_LockerDtoSupabase_selfId");
    // The id alone could survive a copy into another class; the cast shows that the dynamic type
    // is kept, so callers can still pick out decoding errors.
    EXPECT_NE(dynamic_cast<const AppDecodingError*>(detailed.get()), nullptr);
}

// Cancellation has to be asked about on the original exception: after conversion, code -999 reads
// like an ordinary failed request.
TEST(DetailedError, CancellationIsRecognisedButConvertsToRequestFailed)
{
    EXPECT_TRUE(isCancellationError(wrap(UrlLoadingError(UrlLoadingError::cancelled))));
    EXPECT_TRUE(isCancellationError(wrap(CancellationError())));
    EXPECT_FALSE(isCancellationError(wrap(UrlLoadingError(-1001))));
    EXPECT_FALSE(isCancellationError(wrap(PlainError())));
    const auto detailed = asAppDetailedError(wrap(UrlLoadingError(-999)));
    EXPECT_EQ(detailed->details(), u"Request failed with URLError code -999");
}

TEST(DetailedError, ForeignErrorsBecomeUnexpected)
{
    const auto detailed = asAppDetailedError(wrap(PlainError()));
    EXPECT_TRUE(detailed->id().startsWith(u"unexpected_"));
    EXPECT_EQ(detailed->id(), u"unexpected_PlainError");
    EXPECT_EQ(detailed->domain(), u"Unexpected");
    EXPECT_EQ(detailed->message(), u"Please try again. If it keeps happening, restart the app.");
    EXPECT_EQ(detailed->title(), u"Something went wrong");
    // Fixes the type name in front and the what() text behind; what stands between the brackets is
    // left open.
    EXPECT_TRUE(detailed->details().startsWith(u"PlainError ("));
    EXPECT_TRUE(detailed->details().endsWith(u"): plain failure"));
    EXPECT_FALSE(detailed->recoverySuggestion().has_value());
}

TEST(DecodingError, IdsAndDetails)
{
    struct Row
    {
        AppDecodingError error;
        const char* id;
        const char* details;
    };
    const QString m = QStringLiteral("ItemCategory");
    // The property name enters the id unchanged, spaces and brackets included, while the received
    // value appears only in the details. The string, uuid and url failures share one wording, so
    // the id prefix is what tells them apart.
    const Row rows[] = {
        { AppDecodingError::intParseFailed(m, QStringLiteral("category (int)"), 9),
            "int_parse_failed_ItemCategory_category (int)",
            "Failed to parse property category (int) on ItemCategory from 9" },
        { AppDecodingError::missingProperty(m, QStringLiteral("p")), "missing_property_ItemCategory_p",
            "Received missing value for p on ItemCategory" },
        { AppDecodingError::invalidProperty(m, QStringLiteral("p"), QStringLiteral("x")),
            "invalid_property_ItemCategory_p", "Invalid value x received for p on ItemCategory" },
        { AppDecodingError::stringParseFailed(m, QStringLiteral("p"), QStringLiteral("x")),
            "string_parse_failed_ItemCategory_p", "Failed to parse property p on ItemCategory from x" },
        { AppDecodingError::uuidParseFailed(m, QStringLiteral("p"), QStringLiteral("x")),
            "uuid_parse_failed_ItemCategory_p", "Failed to parse property p on ItemCategory from x" },
        { AppDecodingError::urlParseFailed(m, QStringLiteral("p"), QStringLiteral("x")),
            "url_parse_failed_ItemCategory_p", "Failed to parse property p on ItemCategory from x" },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.error.id(), QString::fromUtf8(row.id));
        EXPECT_EQ(row.error.details(), QString::fromUtf8(row.details));
        EXPECT_EQ(row.error.domain(), u"Decoding");
        EXPECT_EQ(row.error.title(), u"Couldn't load data");
        EXPECT_EQ(row.error.recoverySuggestion(), QStringLiteral("Please try again."));
    }
}

TEST(PersistenceError, TextsAndRecoveryKinds)
{
    const auto noContext = PersistenceError::noContainerLoaded();
    // The context goes in front of the colon; left out, it counts as empty and the colon stays.
    EXPECT_EQ(noContext.details(), u": No persistence container has been loaded");
    EXPECT_EQ(PersistenceError::noContainerLoaded(QStringLiteral("Cannot fetch app metadata")).details(),
        u"Cannot fetch app metadata: No persistence container has been loaded");
    EXPECT_EQ(noContext.recoverySuggestion(), QStringLiteral("Please restart the app."));

    const auto load = PersistenceError::storeLoadFailed(nullptr, QStringLiteral("x"));
    // A null exception pointer is accepted and written as nil, so this error can be made without
    // an underlying cause.
    EXPECT_EQ(load.details(), u"Store load failed with error nil. Details: x");
    EXPECT_EQ(load.title(), u"Couldn't load your data");

    const auto dup = PersistenceError::duplicateRecord(QStringLiteral("AppGroup"), QStringLiteral("42"));
    // The id names the record type but not the value 42, so duplicates of the same type share one
    // id.
    EXPECT_EQ(dup.id(), u"duplicate_record_AppGroup");
    EXPECT_EQ(dup.title(), u"Already exists");
    EXPECT_EQ(dup.message(), u"This item already exists");
    // Some errors carry no recovery suggestion, so callers must handle nullopt here.
    EXPECT_FALSE(dup.recoverySuggestion().has_value());

    const auto notFound = PersistenceError::recordNotFound(
        QStringLiteral("AppGroup"), QStringLiteral("42"), QStringLiteral("id"));
    EXPECT_EQ(notFound.id(), u"record_not_found_AppGroup");
    EXPECT_EQ(notFound.details(), u"Failed to load model record AppGroup with id = 42");
    EXPECT_EQ(notFound.message(), u"Some of your data couldn't be found on this device.");

    const auto dto = PersistenceError::missingDtoProperty(QStringLiteral("GroupDto"), QStringLiteral("name"));
    EXPECT_EQ(dto.title(), u"Couldn't save");
    EXPECT_EQ(dto.id(), u"missing_dto_property_GroupDto_name");
    EXPECT_EQ(dto.recoverySuggestion(), QStringLiteral("Please try again."));

    const auto save = PersistenceError::saveFailed(
        std::make_exception_ptr(UrlLoadingError(-1, QStringLiteral("disk full"))));
    // The details are taken from the wrapped error, here the text given as the second argument of
    // UrlLoadingError.
    EXPECT_EQ(save.details(), u"disk full");
    EXPECT_EQ(
        PersistenceError::unknown(nullptr).recoverySuggestion(), QStringLiteral("Please restart the app."));
}

TEST(Localization, SpanishFallsBackToEnglishWhenTableLacksKey)
{
    setCurrentLanguage(AppLanguage::esLatin);
    EXPECT_EQ(NetworkError::offline().title(), u"Estás sin conexión");
    // A key the Spanish table lacks gives back the English text passed as the third argument, not
    // an empty string or the key.
    EXPECT_EQ(localized("Core", "test.notInAnyTable", "Only in English"), u"Only in English");
    EXPECT_EQ(localized("Core", "appError.default.title", "Something went wrong"), u"Algo salió mal");
    const UnexpectedError unexpected(
        QStringLiteral("Error"), QStringLiteral("Domain"), 1, QStringLiteral("description"));
    EXPECT_EQ(unexpected.message(), u"Por favor, inténtalo de nuevo. Si sigue pasando, reinicia la app.");
    // Tests that run later in the same process expect English texts, so leaving Spanish set would
    // break them.
    setCurrentLanguage(AppLanguage::en);
    EXPECT_EQ(localized("Core", "appError.default.title", "Something went wrong"), u"Something went wrong");
}
