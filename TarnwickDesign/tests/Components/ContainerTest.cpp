// The capsule and the card container: what they hold, the room they keep, and how a capsule takes a
// new look.
#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/CardView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The last two members are padding tokens: the first is for the left and right sides, the second
// for top and bottom. They point at members of the theme's padding, so their values come from
// whichever theme the capsule has.
const Capsule::Look kPlainLook { FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.brand),
    TARNWICK_COLOUR(ds.surface.raised), TARNWICK_COLOUR(ds.border.default_), &ThemePadding::sm,
    &ThemePadding::xxs };
// The two paddings are left out here, so the look falls back on its defaults. The first test
// expects those to be smPlus at the sides and xs above and below.
const Capsule::Look kErrorLook { FontStyleToken::captionBold, TARNWICK_COLOUR(ds.status.errorText),
    TARNWICK_COLOUR(ds.status.errorBackground), TARNWICK_COLOUR(ds.status.errorBorder) };

TEST(Capsule, ShowsOneLineOfPlainTextPaddedByItsLook)
{
    // Markup and a %1 would show up as a changed text if the capsule read it as rich text or ran
    // it through a format.
    Capsule capsule(QStringLiteral("<b>9:00</b> %1"), kPlainLook);
    // The name is set from outside the capsule, so it survives setLook only if the capsule carries
    // it over to the label it builds.
    capsule.label()->setObjectName(QStringLiteral("range"));
    const Theme& theme = ThemeEnvironment::themeFor(&capsule);
    EXPECT_EQ(capsule.label()->fullText(), QStringLiteral("<b>9:00</b> %1"));
    EXPECT_EQ(capsule.label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(capsule.layout()->contentsMargins(),
        QMargins(qRound(theme.padding.sm), qRound(theme.padding.xxs), qRound(theme.padding.sm),
            qRound(theme.padding.xxs)));

    // A new look: new padding and a label in the new colour, under the same name and with the same text.
    capsule.setLook(kErrorLook);
    EXPECT_EQ(capsule.look(), kErrorLook);
    EXPECT_EQ(capsule.layout()->contentsMargins(),
        QMargins(qRound(ThemePadding::smPlus), qRound(theme.padding.xs), qRound(ThemePadding::smPlus),
            qRound(theme.padding.xs)));
    // No events run between setLook and this count, so an old label merely waiting for deletion
    // would still be found. The label is asked for afresh in the checks, since a pointer kept from
    // before setLook could dangle.
    ASSERT_EQ(capsule.findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(capsule.label()->objectName(), QStringLiteral("range"));
    EXPECT_EQ(capsule.label()->fullText(), QStringLiteral("<b>9:00</b> %1"));
    EXPECT_EQ(capsule.label()->palette().color(QPalette::WindowText),
        theme.colour(TARNWICK_COLOUR(ds.status.errorText)));
    // Text set after a change of look has to reach the rebuilt label.
    capsule.setText(QStringLiteral("No exits left"));
    EXPECT_EQ(capsule.label()->fullText(), QStringLiteral("No exits left"));
}

TEST(Capsule, ALeadingIconSitsBeforeTheTextAndLeavesNoTraceWhenRemoved)
{
    Capsule capsule(QStringLiteral("Holiday"), kPlainLook);
    const Theme& theme = ThemeEnvironment::themeFor(&capsule);
    // Measured before there is an icon: the baseline for the growth checked below and for the
    // return to the same size at the end.
    const QSize plain = capsule.sizeHint();
    EXPECT_EQ(capsule.leadingIcon(), nullptr);

    capsule.setLeadingIcon(
        Capsule::Icon { ImageResources::Icons::calendarLine, 12, TARNWICK_COLOUR(ds.text.secondary) });
    ASSERT_NE(capsule.leadingIcon(), nullptr);
    EXPECT_EQ(capsule.layout()->indexOf(capsule.leadingIcon()), 0);
    EXPECT_EQ(capsule.layout()->indexOf(capsule.label()), 1);
    // The icon adds its own 12 pixels and one gap. If spacing.xs were 4, a capsule 80 wide would
    // become 96.
    EXPECT_EQ(capsule.sizeHint().width(), plain.width() + 12 + qRound(theme.spacing.xs));
    // A 12 pixel icon is no taller than the line of text, so the height must not move.
    EXPECT_EQ(capsule.sizeHint().height(), plain.height());

    // A new look rebuilds the label behind the icon, not in front of it; a second icon replaces the first.
    capsule.setLook(kErrorLook);
    EXPECT_EQ(capsule.layout()->indexOf(capsule.label()), 1);
    capsule.setLeadingIcon(
        Capsule::Icon { ImageResources::Icons::calendarLine, 12, TARNWICK_COLOUR(ds.text.secondary) });
    EXPECT_EQ(capsule.findChildren<ThemeIconView*>().size(), 1);

    // The baseline was measured in the plain look, and the error look has other paddings and
    // another font style. The look has to go back before the sizes can be compared.
    capsule.setLook(kPlainLook);
    capsule.setLeadingIcon(std::nullopt);
    EXPECT_EQ(capsule.leadingIcon(), nullptr);
    EXPECT_TRUE(capsule.findChildren<ThemeIconView*>().isEmpty());
    // A gap left behind in the layout would make the capsule wider than the baseline.
    EXPECT_EQ(capsule.sizeHint(), plain);
}

TEST(Capsule, ATrailingTextFollowsTheTextInItsOwnColourAndKeepsTheStyle)
{
    Capsule capsule(QStringLiteral("Holiday"), kPlainLook);
    const Theme& theme = ThemeEnvironment::themeFor(&capsule);
    // With an icon present the order is icon 0, text 1, trailing text 2, so the index shows the
    // trailing text is behind both.
    capsule.setLeadingIcon(
        Capsule::Icon { ImageResources::Icons::calendarLine, 12, TARNWICK_COLOUR(ds.text.secondary) });
    capsule.setTrailingText(QStringLiteral("All day"), TARNWICK_COLOUR(ds.text.secondary));
    ASSERT_NE(capsule.trailingLabel(), nullptr);
    EXPECT_EQ(capsule.layout()->indexOf(capsule.trailingLabel()), 2);
    EXPECT_EQ(capsule.trailingLabel()->fullText(), QStringLiteral("All day"));
    EXPECT_EQ(capsule.trailingLabel()->palette().color(QPalette::WindowText),
        theme.colour(TARNWICK_COLOUR(ds.text.secondary)));
    // Only the colour is the trailing text's own; the font has to match the main label's, before
    // and after a change of look.
    EXPECT_EQ(capsule.trailingLabel()->font(), capsule.label()->font());

    // A new look keeps it last and in the new style.
    capsule.setLook(kErrorLook);
    EXPECT_EQ(capsule.layout()->indexOf(capsule.trailingLabel()), 2);
    EXPECT_EQ(capsule.trailingLabel()->font(), capsule.label()->font());

    capsule.setTrailingText(std::nullopt, TARNWICK_COLOUR(ds.text.secondary));
    EXPECT_EQ(capsule.trailingLabel(), nullptr);
    // The one label left is the main text, so the trailing one is gone at once and not just
    // hidden.
    EXPECT_EQ(capsule.findChildren<ThemedLabel*>().size(), 1);
}

TEST(CardView, KeepsRoomForItsShadowAndPadsItsContentInsideTheCard)
{
    struct Case
    {
        const char* name;
        ThemePainting::Card look;
    };
    // Empty braces keep the card's default look, which has a shadow; the second case takes it
    // away, so the room must be zero and the card must fill the widget's 300 by 120.
    for (const Case& c : { Case { "shadow", {} }, Case { "flat", { .shadow = std::nullopt } } }) {
        auto* content = new QLabel(QStringLiteral("Inside"));
        CardView card(content, c.look, &ThemePadding::lg);
        card.resize(300, 120);
        card.show();
        // The layout has to run before the content's position means anything.
        QApplication::processEvents();
        const Theme& theme = ThemeEnvironment::themeFor(&card);
        // The shadow is a token that the theme resolves, and it is dereferenced only when the look
        // has one.
        const QMarginsF room
            = c.look.shadow ? ThemePainting::shadowMargins(theme.shadow(*c.look.shadow)) : QMarginsF();
        EXPECT_EQ(card.shadowRoom(), room) << c.name;
        EXPECT_EQ(card.cardRect(), QRectF(card.rect()).marginsRemoved(room)) << c.name;
        // The content starts the padding inside the card's own edge, not its shadow's.
        const QRectF inside = card.cardRect().adjusted(theme.padding.lg, theme.padding.lg, 0, 0);
        // Shadow room and padding can be fractions while widgets sit on whole pixels, hence the
        // tolerance of one.
        EXPECT_NEAR(content->x(), inside.left(), 1) << c.name;
        EXPECT_NEAR(content->y(), inside.top(), 1) << c.name;
        EXPECT_EQ(card.content(), content);
    }
    // Guards the loop above: with a default shadow that needed no room, both cases would test the
    // same thing.
    EXPECT_FALSE(QMarginsF(ThemePainting::shadowMargins(Theme::light().shadows.dsCard)).isNull())
        << "the default card has a shadow to keep room for";
}

TEST(CardView, DrawsItsBorderOverContentThatReachesItsEdgeWhenAsked)
{
    // Content that fills the card to its edge, in a colour the border is not.
    for (const bool over : { false, true }) {
        auto* content = new QWidget;
        content->setAutoFillBackground(true);
        QPalette palette = content->palette();
        palette.setColor(QPalette::Window, Qt::magenta);
        content->setPalette(palette);
        // Without a shadow or padding the card and its content both start at x 0, so the 4 pixel
        // border and the content compete for the same pixels.
        ThemePainting::Card look { .shadow = std::nullopt, .borderWidth = StrokeToken::constant(4) };
        CardView card(content, look, PaddingToken::constant(ThemePadding::none));
        card.setBorderOverContent(over);
        card.resize(120, 80);
        // grab() renders the card with its children without showing it, so no event loop is
        // needed.
        const QImage image = card.grab().toImage();
        // Half way down the left edge, inside the border's stroke: the border shows only when drawn over.
        const QColor edge = image.pixelColor(1, image.height() / 2);
        // With the border under the content the pixel is magenta; with it on top the pixel has any
        // other colour.
        EXPECT_EQ(edge == QColor(Qt::magenta), !over) << over;
    }
}

} // namespace
} // namespace tarnwick
