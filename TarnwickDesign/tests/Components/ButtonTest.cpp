/*
 * Checks buttons from the style rules up to the live widget. The first tests follow a variant to
 * its appearance for a scheme, then to colours, padding, shadows and text style, all without a
 * widget. The later ones show a ButtonView and look at its geometry, input, focus, hover and busy
 * state through its accessors, signals and grabbed pictures. Reduced motion is a process-wide
 * setting, so tests that turn it on also turn it off again. The last test covers the shared button
 * titles and their Spanish texts.
 */
#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarnwick;
using V = ThemeButtonVariant;
using A = ThemeButtonAppearance;
using Role = ThemeButtonRole;

namespace {

const Theme& light()
{
    return Theme::light();
}

// Reduces a fill to one colour for comparison. A fill that paints nothing becomes transparent, so
// the tables can write "no fill" as an ordinary colour.
QColor colourOf(const ThemeFillStyle& style, const Theme& theme = light())
{
    const QBrush brush = resolveStyle(style, theme, QRectF(0, 0, 10, 10));
    return brush.style() == Qt::NoBrush ? QColor(Qt::transparent) : brush.color();
}

} // namespace

TEST(ButtonStyle, VariantsTakeTheirAppearancePerScheme)
{
    struct Case
    {
        V variant;
        // The expected appearance in the light and in the dark scheme; only the contrast and
        // adaptive variants in the table differ between them.
        A lightLook, darkLook;
    };
    const Case cases[] = {
        { V::primary, A::primary, A::primary },
        { V::tertiaryWhite, A::tertiaryWhite, A::tertiaryWhite },
        { V::primaryContrast, A::primaryGradientDark, A::primaryWhite },
        { V::primarySolidContrast, A::primary, A::primaryWhite },
        { V::primaryGradientContrast, A::primaryGradient, A::primaryWhite },
        { V::primaryGradientAdaptive, A::primaryGradientDark, A::primaryGradient },
        { V::secondaryAdaptive, A::secondary, A::secondaryTransparent },
        { V::secondaryContrast, A::secondary, A::tertiaryWhite },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.variant));
        EXPECT_EQ(appearanceOf(c.variant, ColourScheme::light), c.lightLook);
        EXPECT_EQ(appearanceOf(c.variant, ColourScheme::dark), c.darkLook);
    }
    // The table lists only some variants. This count fails when one is added or removed, a
    // reminder to look at the rules above.
    EXPECT_EQ(allThemeButtonVariants().size(), 15u);
}

// Patterns to keep: a destructive filled button stays errorSolid even when disabled, outlined
// looks have no fill and a border in the text colour, and tertiary looks have neither fill nor
// border.
TEST(ButtonStyle, ColoursByAppearanceRoleAndState)
{
    const auto& ds = light().colours.ds;
    struct Case
    {
        A appearance;
        Role role;
        bool disabled;
        QColor text, fill, border;
    };
    const QColor clear(Qt::transparent);
    const Case cases[] = {
        { A::primaryWhite, Role::regular, false, ds.brand.navy, white(), clear },
        { A::primaryWhite, Role::regular, true, ds.action.onDisabled, ds.action.disabledBackground, clear },
        { A::highlight, Role::regular, false, ds.brand.navy, ds.accent.yellow, clear },
        { A::highlight, Role::destructive, true, ds.text.onBrand, ds.status.errorSolid, clear },
        { A::primaryGradientDark, Role::destructive, false, ds.text.onBrand, ds.status.errorSolid, clear },
        { A::secondary, Role::regular, false, ds.text.link, clear, ds.text.link },
        { A::secondaryTransparent, Role::regular, true, ds.action.disabledForeground, clear,
            ds.action.disabledForeground },
        { A::secondary, Role::destructive, false, ds.status.errorSolid, clear, ds.status.errorSolid },
        { A::tertiary, Role::regular, false, ds.text.link, clear, clear },
        { A::tertiaryWhite, Role::regular, false, ds.text.onBrand, clear, clear },
        { A::tertiaryWhite, Role::destructive, false, ds.status.errorSolid, clear, clear },
    };
    for (const Case& c : cases) {
        // Packs the row into one number for the failure message: the appearance times ten, plus
        // the role times two, plus the disabled flag.
        SCOPED_TRACE(int(c.appearance) * 10 + int(c.role) * 2 + int(c.disabled));
        EXPECT_EQ(
            light().colour(ButtonAppearance::foregroundToken(c.appearance, c.role, c.disabled)), c.text);
        EXPECT_EQ(colourOf(ButtonAppearance::background(c.appearance, c.role, c.disabled)), c.fill);
        const auto border = ButtonAppearance::border(c.appearance, c.role, c.disabled);
        // No border is an empty optional, turned into transparent here to match the table.
        EXPECT_EQ(border ? light().colour(*border) : clear, c.border);
    }
}

TEST(ButtonStyle, ResolvedPrimaryEnabledDisabledAndDestructive)
{
    TarnwickButtonStyle style { V::primary, Role::regular, ThemeButtonSize::m, false };
    auto r = style.resolve(light(), ColourScheme::light, true);
    const auto* gradient = std::get_if<ThemeGradientStyle>(&r.fill);
    // An assertion that stops the test, because the pointer is followed next.
    ASSERT_NE(gradient, nullptr);
    // Gradients and shadows are tokens that point at a theme member, so equality means the same
    // member and not merely equal colours.
    EXPECT_EQ(gradient->gradient, &ThemeGradients::dsButtonPrimary);
    EXPECT_EQ(gradient->geometry, std::optional<ThemeGradient::Geometry>(ThemeGradient::topToBottom()));
    EXPECT_EQ(light().colour(r.foreground), light().colours.ds.text.onBrand);
    EXPECT_EQ(r.dropShadows, std::vector<ShadowToken> { &ThemeShadows::dsButtonPrimary });
    EXPECT_EQ(r.innerShadow, light().shadows.dsButtonPrimary.innerLayer());
    EXPECT_EQ(r.padding, QMarginsF(16, 7, 16, 7));
    EXPECT_EQ(r.textStyle, FontStyleToken::labelControlM);

    // Forcing the shadow has no effect on a disabled button: the drop shadows and the inner shadow
    // are both gone.
    style.forceShadow = true;
    r = style.resolve(light(), ColourScheme::light, false);
    EXPECT_EQ(colourOf(r.fill), light().colours.ds.action.disabledBackground);
    EXPECT_EQ(light().colour(r.foreground), light().colours.ds.action.onDisabled);
    EXPECT_TRUE(r.dropShadows.empty());
    EXPECT_FALSE(r.innerShadow);

    // The destructive role replaces the gradient by solid red, drops the inner shadow and swaps
    // the variant's own drop shadow for the two general button shadows.
    style = { V::primary, Role::destructive, ThemeButtonSize::m, false };
    r = style.resolve(light(), ColourScheme::light, true);
    EXPECT_EQ(colourOf(r.fill), light().colours.ds.status.errorSolid);
    EXPECT_FALSE(r.innerShadow);
    EXPECT_EQ(
        r.dropShadows, (std::vector<ShadowToken> { &ThemeShadows::buttonBase, &ThemeShadows::buttonLayer }));
}

TEST(ButtonStyle, PaddingInnerShadowAndShadowFlagsBySize)
{
    struct Case
    {
        V variant;
        ThemeButtonSize size;
        // Secondary normally has no drop shadow; with this flag it gets two.
        bool forceShadow;
        QMarginsF padding;
        bool underlined;
        std::optional<ThemeShadow::Layer> inner;
        size_t shadows;
        FontStyleToken text;
    };
    using L = ThemeShadow::Layer;
    // Padding depends on variant and size together. Tertiary keeps 8 by 4 at both s and xl, while
    // tertiaryWhite grows to 24 by 15 at xl; at s, secondary has 10 at the sides and highlight 12.
    // In these rows only xl uses the larger text style.
    const Case cases[] = {
        { V::secondary, ThemeButtonSize::l, false, { 16, 10, 16, 10 }, false, std::nullopt, 0,
            FontStyleToken::labelControlM },
        { V::secondary, ThemeButtonSize::s, true, { 10, 5, 10, 5 }, false, std::nullopt, 2,
            FontStyleToken::labelControlM },
        { V::tertiary, ThemeButtonSize::s, false, { 8, 4, 8, 4 }, true, std::nullopt, 0,
            FontStyleToken::labelControlM },
        { V::tertiary, ThemeButtonSize::xl, false, { 8, 4, 8, 4 }, true, std::nullopt, 0,
            FontStyleToken::labelControlL },
        { V::tertiaryWhite, ThemeButtonSize::xl, false, { 24, 15, 24, 15 }, true, std::nullopt, 0,
            FontStyleToken::labelControlL },
        { V::primaryWhite, ThemeButtonSize::xl, false, { 24, 15, 24, 15 }, false,
            L::inner(light().palette.primary300, 8, 0, -8), 2, FontStyleToken::labelControlL },
        { V::highlight, ThemeButtonSize::s, false, { 12, 5, 12, 5 }, false, L::inner(black(0.25), 5, 0, -5),
            2, FontStyleToken::labelControlM },
        { V::primaryGradientDark, ThemeButtonSize::m, false, { 16, 7, 16, 7 }, false,
            L::inner(black(0.6), 5, 0, -6), 2, FontStyleToken::labelControlM },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(toString(c.variant)) + " " + ButtonSize::toString(c.size));
        const auto r = TarnwickButtonStyle { c.variant, Role::regular, c.size, c.forceShadow }.resolve(
            light(), ColourScheme::light, true);
        EXPECT_EQ(r.padding, c.padding);
        EXPECT_EQ(r.underlined, c.underlined);
        EXPECT_EQ(r.innerShadow, c.inner);
        EXPECT_EQ(r.dropShadows.size(), c.shadows);
        EXPECT_EQ(r.textStyle, c.text);
    }
    EXPECT_EQ(ButtonSize::cornerRadius, 40);
}

TEST(ButtonView, WidthFollowsTitlePaddingMinimumAndExpansion)
{
    ButtonView plain(QStringLiteral("Go"), { V::primary, ThemeButtonSize::m });
    plain.resize(plain.sizeHint());
    // Size m pads 16 on the left and 16 on the right, so 32 comes off to leave the title.
    const double titleWidth = plain.paddedLabelRect().width() - 32;
    EXPECT_GT(titleWidth, 0);
    EXPECT_EQ(plain.plateRect().width(), plain.paddedLabelRect().width() - 2); // plate 1 point inside

    ButtonView wide(QStringLiteral("Go"), { V::primary, ThemeButtonSize::m, Role::regular, false, 200.0 });
    wide.resize(wide.sizeHint());
    // The minimum of 200 applies to the title's room, before padding, which makes 232 in all.
    EXPECT_EQ(wide.paddedLabelRect().width(), 200 + 32);

    QWidget container;
    container.resize(400, 80);
    auto* layout = new QHBoxLayout(&container);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* expanding
        = new ButtonView(QStringLiteral("Go"), { V::primary, ThemeButtonSize::m, Role::regular, true });
    layout->addWidget(expanding);
    container.show();
    // Lays out at once instead of waiting for the event loop, so the geometry can be read on the
    // next line.
    layout->activate();
    EXPECT_EQ(expanding->width(), 400);
    // The plate spans the container but for the room kept around it for the shadows.
    EXPECT_GT(expanding->paddedLabelRect().width(), 400 - 2 * 16);
    EXPECT_NEAR(expanding->paddedLabelRect().center().x(), 200, 1);
}

TEST(ButtonView, ThePlateLinesUpWithAControlCentredBesideIt)
{
    // In both themes, with a shadow below the plate (primary) and without one (tertiary).
    for (const ColourScheme scheme : { ColourScheme::light, ColourScheme::dark }) {
        for (const V variant : { V::primary, V::tertiary }) {
            QWidget row;
            ThemeEnvironment::forceColourScheme(&row, scheme);
            auto* layout = new QHBoxLayout(&row);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* neighbour = new QWidget;
            neighbour->setFixedSize(32, 32);
            layout->addWidget(neighbour);
            auto* button = new ButtonView(QStringLiteral("Today"), { variant, ThemeButtonSize::m });
            layout->addWidget(button);
            row.show();
            layout->activate();
            // Mapped into the row, since the plate's rectangle is in the button's own coordinates.
            const double plateCentre = button->mapTo(&row, QPointF(button->plateRect().center())).y();
            // QRect::center() rounds down to whole pixels: for a widget 32 high at the top it
            // gives 15, though the middle is at 16. The added half and the tolerance of 1 absorb
            // that.
            EXPECT_NEAR(plateCentre, neighbour->geometry().center().y() + 0.5, 1)
                << int(scheme) << " " << int(variant);
            // The primary shadow's margins serve as the limit for both variants, the tertiary one
            // without a shadow included.
            const QMarginsF shadows
                = ThemePainting::shadowMargins(ThemeEnvironment::themeFor(button).shadows.dsButtonPrimary);
            // The room is shared between above and below, not doubled (the plate sits a point inside).
            EXPECT_LE(button->height() - button->plateRect().height(), shadows.top() + shadows.bottom() + 4);
        }
    }
}

TEST(ButtonView, DisabledContainerBlocksTheActionAndShowsTheDisabledLook)
{
    QWidget container;
    auto* button = new ButtonView(ButtonLabels::save, { V::primary, ThemeButtonSize::m }, &container);
    button->resize(button->sizeHint());
    // Only the container is switched off. Qt passes that on to its children, so the button must
    // follow a state it was never given directly.
    container.setEnabled(false);
    container.show();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(colourOf(button->resolvedStyle().fill), light().colours.ds.action.disabledBackground);
}

// A destructive button keeps its red when off (no exit left), so it is drawn dimmed instead.
TEST(ButtonView, ADisabledDestructiveButtonIsDrawnDimmed)
{
    ButtonView button(
        QStringLiteral("Use"), { V::primaryGradientContrast, ThemeButtonSize::l, Role::destructive });
    button.resize(button.sizeHint());
    const QPoint centre = button.rect().center();
    // Samples the fill in the upper half, away from the title's centre line. In a button 40 high
    // the centre is 19, so the sample is at 4 + 9 = 13. The second picture is read at the same
    // point.
    const QColor on = button.grab().toImage().pixelColor(centre.x(), 4 + centre.y() / 2);
    button.setEnabled(false);
    const QColor off = button.grab().toImage().pixelColor(centre.x(), 4 + centre.y() / 2);
    EXPECT_GT(off.lightness(), on.lightness()) << "over the light canvas a dimmed red is paler";
}

TEST(ButtonView, KeyboardActivatesAndTabMovesFocusInOrder)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* first = new ButtonView(ButtonLabels::cancel, { V::secondary, ThemeButtonSize::m });
    auto* second = new ButtonView(ButtonLabels::save, { V::primary, ThemeButtonSize::m });
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    // A widget has keyboard focus only in the active window, so without this the focus checks
    // below would fail.
    QApplication::setActiveWindow(&window);
    first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_EQ(first->accessibleName(), QStringLiteral("Cancel"));

    QSignalSpy clicked(first, &QAbstractButton::clicked);
    // Space, Return and the keypad's Enter must each click once, hence the count of 3.
    for (Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter })
        QTest::keyClick(first, key);
    EXPECT_EQ(clicked.count(), 3);

    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
}

TEST(ButtonView, HoverIsAnimatedOrImmediateUnderReducedMotion)
{
    MotionPreference::instance().setReducedMotion(true);
    ButtonView button(QStringLiteral("Go"), { V::primary, ThemeButtonSize::m });
    button.show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The enter event is sent by hand, so the result doesn't depend on where the real pointer is.
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.hoverLevel(), 1);
    // Motion is back on before the leave event, so the level has to fade. Nothing runs the event
    // loop in between, which is why it still reads 1 afterwards.
    MotionPreference::instance().setReducedMotion(false);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.hoverLevel(), 1); // fading out over the animation, not at once
}

// Busy keeps the button's place and colours, swaps the title for a spinner and takes no presses; once
// no longer busy it is drawn exactly as before and answers again.
TEST(ButtonView, BusyShowsASpinnerKeepsItsSizeAndTakesNoPresses)
{
    // Set explicitly because the spinner turns only with motion allowed.
    MotionPreference::instance().setReducedMotion(false);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* button = new ButtonView(ButtonLabels::save, { V::primaryGradientContrast, ThemeButtonSize::m });
    layout->addWidget(button);
    window.show();
    const QSize size = button->sizeHint();
    // Kept to compare pixel by pixel, first against the busy look and later against the restored
    // one.
    const QImage idle = button->grab().toImage();
    const QColor idleFill = colourOf(button->resolvedStyle().fill);
    QSignalSpy clicked(button, &QAbstractButton::clicked);

    button->setBusy(true);
    EXPECT_TRUE(button->isBusy());
    // Busy disables the button to block input, yet the fill must stay the idle one. Enabled state
    // and disabled look are therefore separate things here.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->sizeHint(), size);
    EXPECT_EQ(colourOf(button->resolvedStyle().fill), idleFill) << "busy is not the disabled look";
    EXPECT_NE(button->grab().toImage(), idle) << "the spinner replaces the title";
    EXPECT_TRUE(button->isSpinning());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QTest::keyClick(button, Qt::Key_Return);
    // Mouse, keyboard and a call from code are three separate ways in, and all of them must be
    // blocked.
    button->click();
    EXPECT_EQ(clicked.count(), 0);

    // Nothing turns while hidden or under reduced motion.
    window.hide();
    // The spinner needs three things at once: busy, visible and motion allowed. Each is taken away
    // in turn, and it must start again by itself when the condition returns.
    EXPECT_FALSE(button->isSpinning());
    window.show();
    EXPECT_TRUE(button->isSpinning());
    MotionPreference::instance().setReducedMotion(true);
    EXPECT_FALSE(button->isSpinning());
    MotionPreference::instance().setReducedMotion(false);
    EXPECT_TRUE(button->isSpinning());

    button->setBusy(false);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isSpinning());
    EXPECT_EQ(button->grab().toImage(), idle);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // The spy has been counting since before busy, so 1 also proves that the blocked presses were
    // not saved up and delivered later.
    EXPECT_EQ(clicked.count(), 1);
}

TEST(ButtonLabels, KeysDefaultsAndSpanish)
{
    const auto& all = ButtonLabels::all();
    // Adding or removing a title means updating this number.
    ASSERT_EQ(all.size(), 43u);
    EXPECT_EQ(ButtonLabels::seeAll.resolve(), QStringLiteral("See all"));
    EXPECT_EQ(ButtonLabels::notNow.resolve(), QStringLiteral("Not Right Now"));
    EXPECT_EQ(ButtonLabels::seeAll, ButtonLabels::seeAll);
    for (const LocalizedText& label : all) {
        SCOPED_TRACE(label.key);
        EXPECT_TRUE(QString::fromLatin1(label.key).startsWith(QStringLiteral("common.button.")));
        // Compares the Spanish text with the English default, so a key that fell back to English
        // would fail. A title spelled the same in both languages would fail as well.
        EXPECT_NE(localizedIn(AppLanguage::esLatin, label.table, label.key, label.english),
            QString::fromUtf8(label.english));
    }
}
