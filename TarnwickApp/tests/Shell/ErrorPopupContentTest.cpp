/*
 * Wraps errors in exception pointers, turns them into popup content and checks its text and
 * whether the user may continue. A detailed error supplies its own message and loses the continue
 * offer when it is fatal; a foreign exception is shown by its what() text and keeps the offer. The
 * popup's title depends on the current language, not on the error.
 */
#include "TarnwickApp/Shell/ErrorPopupContent.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Localization.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Each text differs from the others, so a popup that took the title, details or recovery instead
// of the message would fail the comparison.
class FatalStoreError final : public NewAppDetailedError
{
public:
    QString typeName() const override { return QStringLiteral("FatalStoreError"); }
    QString id() const override { return QStringLiteral("store_broken"); }
    QString domain() const override { return QStringLiteral("Store"); }
    QString title() const override { return QStringLiteral("Store title"); }
    QString message() const override { return QStringLiteral("The store <b>cannot</b> open."); }
    QString details() const override { return QStringLiteral("developer details"); }
    bool isFatal() const override { return true; }
    std::optional<QString> recoverySuggestion() const override { return QStringLiteral("Reinstall"); }
};

class ForeignError final : public std::runtime_error
{
public:
    ForeignError()
        : std::runtime_error("disk on fire")
    { }
};

TEST(ErrorPopupContent, ShowsTheMessageOfADetailedErrorAndNeverItsTitleOrRecovery)
{
    const auto offline = std::make_exception_ptr(NetworkError::offline());
    const ErrorPopupContent content = ErrorPopupContent::from(offline);
    EXPECT_EQ(content.message, NetworkError::offline().message());
    EXPECT_TRUE(content.offersContinue);

    const ErrorPopupContent fatal = ErrorPopupContent::from(std::make_exception_ptr(FatalStoreError()));
    // The markup arrives untouched: the content neither strips nor escapes it.
    EXPECT_EQ(fatal.message, QStringLiteral("The store <b>cannot</b> open."));
    EXPECT_FALSE(fatal.offersContinue);
}

TEST(ErrorPopupContent, AForeignErrorShowsItsOwnDescriptionWithContinue)
{
    const ErrorPopupContent content = ErrorPopupContent::from(std::make_exception_ptr(ForeignError()));
    EXPECT_TRUE(content.message.contains(QStringLiteral("disk on fire"))) << content.message.toStdString();
    EXPECT_TRUE(content.offersContinue);
}

TEST(ErrorPopupContent, TheTitleIsFixedAndTranslated)
{
    setCurrentLanguage(AppLanguage::en);
    EXPECT_EQ(ErrorPopupContent::title(), QStringLiteral("Something went wrong"));
    setCurrentLanguage(AppLanguage::esLatin);
    EXPECT_EQ(ErrorPopupContent::title(), QStringLiteral("Algo salió mal"));
    // The language is not held by any object of this test, so it is put back for the tests that
    // follow. A failed EXPECT above does not leave the test, so this line is still reached.
    setCurrentLanguage(AppLanguage::en);
}

} // namespace
} // namespace tarnwick
