/*
 * Checks how a text input is put together from its options and how it behaves in use. The number
 * of lines and the content type decide which inner control exists, whether a show/hide button
 * joins it and whether autocorrection is on. The tests reach those inner controls through
 * accessors that return null for a part that was not built, act on them, and compare what the
 * outer view reports. Outline colours are compared with the theme's tokens instead of literal
 * values.
 */
#include "TarnwickDesign/Components/TextInputView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarnwick;
using Options = TextInputView::Options;

TEST(TextInputView, SecureEntryTogglesBetweenHiddenAndShownText)
{
    for (TextContentType type : { TextContentType::password, TextContentType::newPassword }) {
        TextInputView input(Options { std::nullopt, std::nullopt, false, type });
        ASSERT_TRUE(input.isPassword());
        ASSERT_NE(input.secureToggle(), nullptr);
        input.setText(QStringLiteral("s3cret"));
        EXPECT_EQ(input.lineEdit()->echoMode(), QLineEdit::Password);
        // Autocorrection goes by the content type, not by what is visible, so it stays off after
        // the text is revealed below.
        EXPECT_FALSE(input.autocorrectionEnabled());
        // The button's name tells what a press will do, so it changes with each toggle.
        EXPECT_EQ(input.secureToggle()->accessibleName(), QStringLiteral("Show text"));

        input.secureToggle()->click();
        EXPECT_TRUE(input.isSecureTextVisible());
        EXPECT_EQ(input.lineEdit()->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(input.text(), QStringLiteral("s3cret"));
        EXPECT_FALSE(input.autocorrectionEnabled());
        EXPECT_EQ(input.secureToggle()->accessibleName(), QStringLiteral("Hide text"));

        input.secureToggle()->click();
        EXPECT_EQ(input.lineEdit()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(input.text(), QStringLiteral("s3cret"));
    }
}

TEST(TextInputView, ControlChosenByLinesAndContentType)
{
    // Several lines win over the password type: QPlainTextEdit has no echo mode to hide text with,
    // so there is no button either.
    TextInputView note(Options { std::nullopt, std::nullopt, true, TextContentType::password });
    EXPECT_NE(note.textEdit(), nullptr);
    EXPECT_EQ(note.lineEdit(), nullptr);
    EXPECT_EQ(note.secureToggle(), nullptr);
    EXPECT_GE(note.textEdit()->minimumHeight(), TextInputView::minHeight);

    TextInputView email(Options { std::nullopt, std::nullopt, false, TextContentType::emailAddress });
    EXPECT_FALSE(email.isPassword());
    EXPECT_EQ(email.secureToggle(), nullptr);
    EXPECT_FALSE(email.autocorrectionEnabled());
    // Not every account field turns autocorrection off: an email address does, a user name does
    // not.
    TextInputView name(Options { std::nullopt, std::nullopt, false, TextContentType::username });
    EXPECT_TRUE(name.autocorrectionEnabled());
    TextInputView plain(Options {});
    EXPECT_TRUE(plain.autocorrectionEnabled());
    EXPECT_EQ(plain.titleLabel(), nullptr);
}

TEST(TextInputView, TextIsTheCallersAndEditsAreAnnounced)
{
    TextInputView input(Options { LocalizedText { "Design", "test.placeholder", "Type here" },
        LocalizedText { "Design", "test.title", "Name" } });
    input.show();
    EXPECT_EQ(input.titleLabel()->text(), QStringLiteral("Name"));
    EXPECT_EQ(input.lineEdit()->placeholderText(), QStringLiteral("Type here"));
    // The title doubles as the accessible name of the inner control, which would otherwise have
    // none to read out.
    EXPECT_EQ(input.lineEdit()->accessibleName(), QStringLiteral("Name"));
    QSignalSpy changed(&input, &TextInputView::textChanged);
    input.setText(QStringLiteral("set by the caller"));
    // Text set by the caller is not announced, so a caller may write back from its own textChanged
    // handler without going round in a loop.
    EXPECT_EQ(changed.count(), 0);
    // Emptying the field from code is no user edit either, so the count of 2 comes from the two
    // keys alone: "a", then "ab".
    input.lineEdit()->clear();
    QTest::keyClicks(input.lineEdit(), QStringLiteral("ab"));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("ab"));
}

TEST(TextInputView, OnlyInvalidDrawsTheErrorOutline)
{
    const Theme& theme = Theme::light();
    for (TextInputStyle style : { TextInputStyle::white, TextInputStyle::blue, TextInputStyle::raised }) {
        // Validity has three states: absent, true and false. The first two look alike, with the
        // border of the style.
        TextInputView absent(Options { std::nullopt, std::nullopt, false, std::nullopt, style });
        TextInputView valid(Options { std::nullopt, std::nullopt, false, std::nullopt, style, true });
        TextInputView invalid(Options { std::nullopt, std::nullopt, false, std::nullopt, style, false });
        EXPECT_EQ(absent.borderColour(), theme.colour(TextInputStyles::border(style)));
        EXPECT_EQ(valid.borderColour(), absent.borderColour());
        EXPECT_EQ(invalid.borderColour(), theme.colours.ds.status.errorSolid);
    }
    // The raised style's radius is the same 10 in both themes, while the blue style follows the
    // card radius.
    EXPECT_EQ(theme.radiusOf(TextInputStyles::cornerRadius(TextInputStyle::raised)), 10);
    EXPECT_EQ(Theme::dark().radiusOf(TextInputStyles::cornerRadius(TextInputStyle::raised)), 10);
    EXPECT_EQ(theme.radiusOf(TextInputStyles::cornerRadius(TextInputStyle::blue)), theme.radii.card);
    // In the blue style, typed text and placeholder share one colour.
    EXPECT_EQ(theme.colour(TextInputStyles::text(TextInputStyle::blue)),
        theme.colour(TextInputStyles::placeholder(TextInputStyle::blue)));
}
