/*
 * Checks the text styles from token to screen: token names, the line height and font each style
 * gives, its effect on a widget, and the font faces held in the program's resources. A token
 * selects a ThemeTextStyle, and spacing, padding and the QFont are all worked out from that one
 * record. Tests that look up real faces call TarnwickFonts::registerFonts() first, as Qt can find
 * them by family only after that. The last test covers the names of the app's colour scheme
 * setting and the scheme it forces.
 */
#include "TarnwickDesign/Typography.h"

#include "TarnwickDesign/AppColourScheme.h"
#include "TarnwickDesign/TarnwickFonts.h"
#include "TarnwickDesign/Theme.h"

#include <QFontDatabase>
#include <QLabel>
#include <QRawFont>
#include <QResource>
#include <cmath>
#include <gtest/gtest.h>

using namespace tarnwick;

TEST(FontStyleToken, NamesAndParsing)
{
    // A failure stops the test before front() and back(), which must not be called on an empty
    // list. Adding or removing a token means changing this count.
    ASSERT_EQ(allFontStyleTokens().size(), 33u);
    EXPECT_EQ(allFontStyleTokens().front(), FontStyleToken::displayTimer);
    EXPECT_EQ(allFontStyleTokens().back(), FontStyleToken::statValueLarge);
    EXPECT_EQ(toString(FontStyleToken::labelControlCapsS), QStringLiteral("labelControlCapsS"));
    EXPECT_EQ(
        fontStyleTokenFromString(QStringLiteral("labelControlCapsS")), FontStyleToken::labelControlCapsS);
    EXPECT_FALSE(fontStyleTokenFromString(QStringLiteral("labelcontrolcapss")));
    // The round trip also catches two tokens sharing one name, since that text could parse back to
    // only one of them.
    for (FontStyleToken token : allFontStyleTokens())
        EXPECT_EQ(fontStyleTokenFromString(toString(token)), token);
}

// Every style's text lines take its line height, and never less than the font's own line (1.219 x size for
// the design's font); its font carries its size, weight and tracking.
TEST(Typography, EveryStyleKeepsItsLineHeightAndFont)
{
    const ThemeTypography typography;
    for (FontStyleToken token : allFontStyleTokens()) {
        SCOPED_TRACE(toString(token).toStdString());
        const ThemeTextStyle& s = typography.style(token);
        ASSERT_GT(s.size, 0);
        const double natural = 1.219 * s.size;
        // For a size of 10 the natural line is 12.19. A line height of 16 adds 3.81, while one of
        // 12 adds nothing, because spacing never goes below zero.
        EXPECT_NEAR(natural + s.lineSpacing(), std::max(s.lineHeight, natural), 1e-9);
        // The extra is split evenly above and below the text: 3.81 gives 1.905 on each side.
        EXPECT_NEAR(s.verticalPadding() * 2, s.lineSpacing(), 1e-9);
        EXPECT_NEAR(Typography::blockHeight(Theme::light(), token, 3, natural),
            3 * std::max(s.lineHeight, natural), 1e-9);

        const QFont font = typography.font(token);
        // QFont::family() returns the family asked for, so this passes even when no such face is
        // loaded.
        EXPECT_EQ(font.family(), QStringLiteral("Montserrat"));
        EXPECT_EQ(font.pixelSize(), int(std::lround(s.size)));
        EXPECT_EQ(font.weight(), s.weight);
        // A tracking of 0.1, for example, may be held as 6/64 = 0.09375, which is within the
        // tolerance.
        EXPECT_NEAR(font.letterSpacing(), s.tracking, 1.0 / 64) << "kept in 1/64 px";
    }
    // A NaN among the style's values must not spread into layout: the spacing is exactly 0.
    EXPECT_EQ((ThemeTextStyle { 10, QFont::Bold, std::nan(""), 0 }).lineSpacing(), 0);
    const QFont custom = typography.customFont(13, QFont::Bold);
    EXPECT_EQ(custom.pixelSize(), 13);
    EXPECT_EQ(custom.weight(), QFont::Bold);
    EXPECT_EQ(custom.letterSpacing(), 0);
}

TEST(Typography, AppliedToAWidget)
{
    QLabel label;
    // A style whose line is taller than its font's, so it pads the widget.
    const FontStyleToken token = FontStyleToken::titleMoment;
    const ThemeTextStyle& style = Theme::light().typography.style(token);
    // More than 1 of spacing means more than 0.5 of padding, which rounds to at least 1. Without
    // this the margin checks below could pass by comparing 0 with 0.
    ASSERT_GT(style.lineSpacing(), 1);
    Typography::apply(&label, Theme::light(), token);
    EXPECT_EQ(label.contentsMargins().top(), int(std::lround(style.verticalPadding())));
    EXPECT_EQ(label.contentsMargins().bottom(), label.contentsMargins().top());
    EXPECT_EQ(label.font(), Theme::light().typography.font(token));
}

TEST(TarnwickFonts, RegistersTheSixWeightsOnce)
{
    EXPECT_EQ(TarnwickFonts::registerFonts(), 6);
    EXPECT_EQ(TarnwickFonts::registerFonts(), 6);
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Montserrat")));
    // At least six, not exactly six, as a copy of the family installed on the machine may add
    // styles.
    EXPECT_TRUE(QFontDatabase::styles(QStringLiteral("Montserrat")).size() >= 6);
}

// The faces are read where the program holds them, so each must be stored uncompressed; and each weight
// must still load and draw from there.
TEST(TarnwickFonts, EachFaceIsStoredUncompressedAndDrawsInItsWeight)
{
    TarnwickFonts::registerFonts();
    const struct
    {
        const char* file;
        QFont::Weight weight;
    } faces[] = { { "Montserrat.ttf", QFont::Normal }, { "Montserrat-Medium.ttf", QFont::Medium },
        { "Montserrat-SemiBold.ttf", QFont::DemiBold }, { "Montserrat-Bold.ttf", QFont::Bold },
        { "Montserrat-ExtraBold.ttf", QFont::ExtraBold }, { "Montserrat-Black.ttf", QFont::Black } };
    for (const auto& face : faces) {
        SCOPED_TRACE(face.file);
        const QResource resource(QStringLiteral(":/tarnwick/design/fonts/") + QLatin1String(face.file));
        ASSERT_TRUE(resource.isValid());
        // Qt's resource compiler compresses files that shrink enough unless told otherwise, so the
        // build has to turn that off for these faces.
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);

        QFont font(QStringLiteral("Montserrat"));
        font.setPixelSize(20);
        font.setWeight(face.weight);
        // Qt falls back to the nearest face when the one asked for is missing, so a valid raw font
        // proves little until its family and weight are compared.
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        EXPECT_EQ(raw.familyName(), QStringLiteral("Montserrat"));
        EXPECT_EQ(raw.weight(), face.weight);
        const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("Ag"));
        ASSERT_EQ(glyphs.size(), 2);
        // Glyph 0 is what a font gives for a character it lacks.
        EXPECT_NE(glyphs[0], 0u);
        EXPECT_FALSE(raw.pathForGlyph(glyphs[0]).isEmpty());
    }
}

TEST(AppColourScheme, RawValuesAndLabels)
{
    EXPECT_EQ(appColourSchemeFromString(QStringLiteral("system")), AppColourScheme::system);
    // Raw values match by exact case and differ from the display names. Unknown text gives an
    // empty result, not a default, so the caller has to choose the fallback.
    EXPECT_FALSE(appColourSchemeFromString(QStringLiteral("Light")));
    EXPECT_FALSE(appColourSchemeFromString(QString()));
    EXPECT_FALSE(forcedColourScheme(AppColourScheme::system));
    EXPECT_EQ(forcedColourScheme(AppColourScheme::dark), ColourScheme::dark);
    EXPECT_EQ(allAppColourSchemes().size(), 3u);
    EXPECT_EQ(displayName(AppColourScheme::light), QStringLiteral("Light"));
}
