#include "TarnwickDesign/Typography.h"

#include "TarnwickDesign/AppColourScheme.h"
#include "TarnwickDesign/TarnwickFonts.h"
#include "TarnwickDesign/Theme.h"

#include <QFontDatabase>
#include <QLabel>
#include <QRawFont>
#include <QResource>
#include <gtest/gtest.h>

using namespace tarnwick;

TEST(FontStyleToken, NamesAndParsing)
{
    ASSERT_EQ(allFontStyleTokens().size(), 33u);
    EXPECT_EQ(allFontStyleTokens().front(), FontStyleToken::displayTimer);
    EXPECT_EQ(allFontStyleTokens().back(), FontStyleToken::statValueLarge);
    EXPECT_EQ(toString(FontStyleToken::labelControlCapsS), QStringLiteral("labelControlCapsS"));
    EXPECT_EQ(
        fontStyleTokenFromString(QStringLiteral("labelControlCapsS")), FontStyleToken::labelControlCapsS);
    EXPECT_FALSE(fontStyleTokenFromString(QStringLiteral("labelcontrolcapss")));
    for (FontStyleToken token : allFontStyleTokens())
        EXPECT_EQ(fontStyleTokenFromString(toString(token)), token);
}

TEST(Typography, StylesAndLineSpacingRule)
{
    const ThemeTypography typography;
    struct Row
    {
        FontStyleToken token;
        double size;
        QFont::Weight weight;
        double lineHeight, tracking, spacing;
    };
    const Row rows[] = {
        { FontStyleToken::displayTimer, 40, QFont::Black, 44, -1, 0 },
        { FontStyleToken::titleMoment, 24, QFont::ExtraBold, 34, 0, 4.744 },
        { FontStyleToken::titleScreen, 20, QFont::ExtraBold, 26, -0.3, 1.62 },
        { FontStyleToken::bodyLongForm, 14, QFont::Normal, 20, 0, 2.934 },
        { FontStyleToken::labelOverline, 10, QFont::ExtraBold, 14, 0.6, 1.81 },
        { FontStyleToken::titleGamified, 18, QFont::ExtraBold, 22, -0.3, 0.058 },
        { FontStyleToken::statValueLarge, 22, QFont::ExtraBold, 26, -0.4, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(toString(row.token).toStdString());
        const ThemeTextStyle& s = typography.style(row.token);
        EXPECT_EQ(s.size, row.size);
        EXPECT_EQ(s.weight, row.weight);
        EXPECT_EQ(s.lineHeight, row.lineHeight);
        EXPECT_EQ(s.tracking, row.tracking);
        EXPECT_NEAR(s.lineSpacing(), row.spacing, 1e-9);
        EXPECT_NEAR(s.verticalPadding(), row.spacing / 2, 1e-9);
    }
    EXPECT_EQ((ThemeTextStyle { 10, QFont::Bold, std::nan(""), 0 }).lineSpacing(), 0);
    const QFont font = typography.font(FontStyleToken::displayTimer);
    EXPECT_EQ(font.family(), QStringLiteral("Montserrat"));
    EXPECT_EQ(font.pixelSize(), 40);
    EXPECT_EQ(font.weight(), QFont::Black);
    EXPECT_EQ(font.letterSpacing(), -1);
    const QFont custom = typography.customFont(13, QFont::Bold);
    EXPECT_EQ(custom.pixelSize(), 13);
    EXPECT_EQ(custom.letterSpacing(), 0);
}

TEST(Typography, AppliedToAWidget)
{
    QLabel label;
    Typography::apply(&label, Theme::light(), FontStyleToken::titleMoment);
    EXPECT_EQ(label.contentsMargins().top(), 2); // 2.372 rounded
    EXPECT_EQ(label.contentsMargins().bottom(), 2);
    EXPECT_EQ(label.font().pixelSize(), 24);
    EXPECT_NEAR(
        Typography::blockHeight(Theme::light(), FontStyleToken::titleMoment, 2, 1.219 * 24), 68, 1e-9);
    EXPECT_NEAR(
        Typography::blockHeight(Theme::light(), FontStyleToken::displayTimer, 1, 1.219 * 40), 48.76, 1e-9);
}

TEST(TarnwickFonts, RegistersTheSixWeightsOnce)
{
    EXPECT_EQ(TarnwickFonts::registerFonts(), 6);
    EXPECT_EQ(TarnwickFonts::registerFonts(), 6);
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Montserrat")));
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
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);

        QFont font(QStringLiteral("Montserrat"));
        font.setPixelSize(20);
        font.setWeight(face.weight);
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        EXPECT_EQ(raw.familyName(), QStringLiteral("Montserrat"));
        EXPECT_EQ(raw.weight(), face.weight);
        const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("Ag"));
        ASSERT_EQ(glyphs.size(), 2);
        EXPECT_NE(glyphs[0], 0u);
        EXPECT_FALSE(raw.pathForGlyph(glyphs[0]).isEmpty());
    }
}

TEST(AppColourScheme, RawValuesAndLabels)
{
    EXPECT_EQ(appColourSchemeFromString(QStringLiteral("system")), AppColourScheme::system);
    EXPECT_FALSE(appColourSchemeFromString(QStringLiteral("Light")));
    EXPECT_FALSE(appColourSchemeFromString(QString()));
    EXPECT_FALSE(forcedColourScheme(AppColourScheme::system));
    EXPECT_EQ(forcedColourScheme(AppColourScheme::dark), ColourScheme::dark);
    EXPECT_EQ(allAppColourSchemes().size(), 3u);
    EXPECT_EQ(displayName(AppColourScheme::light), QStringLiteral("Light"));
}
