// The one switch: its sizes, how it flips and takes the focus, and that its knob stands out from its
// track in both appearances.
#include "TarnwickDesign/Components/Switch.h"

#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The relative luminance and contrast ratio of the web's accessibility guidelines.
double relativeLuminance(const QColor& colour)
{
    // Undoes the sRGB encoding of one channel, which is linear near black and a power curve above
    // it. The weights below add up to 1, so white gives 1 and black 0.
    const auto channel
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. The 0.05
    // keeps black from dividing by zero: white against black is 1.05 / 0.05 = 21, and equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Switch, EachSizeKeepsRoomForItsFocusRingAndTakesTheFocus)
{
    for (Switch::Size size : { Switch::Size::small, Switch::Size::regular }) {
        Switch toggle(QStringLiteral("Block websites"), size);
        // The room depends on the theme in force for this widget. It is added on both sides of the
        // track, hence twice in each direction of the size hint.
        const double room = Switch::focusRoom(ThemeEnvironment::themeFor(&toggle));
        const QSizeF track = Switch::trackSize(size);
        EXPECT_EQ(toggle.sizeHint(), QSizeF(track.width() + 2 * room, track.height() + 2 * room).toSize());
        EXPECT_EQ(toggle.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(toggle.focusPolicy(), Qt::StrongFocus);
        EXPECT_EQ(toggle.accessibleName(), QStringLiteral("Block websites"));
        EXPECT_TRUE(toggle.isCheckable());
    }
    EXPECT_LT(
        Switch::trackSize(Switch::Size::small).height(), Switch::trackSize(Switch::Size::regular).height());
}

TEST(Switch, AClickSpaceAndReturnFlipItButNotWhileDisabled)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* toggle = new Switch(QStringLiteral("Strict"), Switch::Size::regular, &window);
    layout->addWidget(toggle);
    window.show();
    // Keyboard focus belongs to the active window, so without this hasFocus() could stay false
    // after the click.
    QApplication::setActiveWindow(&window);
    QSignalSpy toggled(toggle, &QAbstractButton::toggled);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(toggle->hasFocus()) << "a click gives it the keyboard focus";
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_FALSE(toggle->isChecked());
    QTest::keyClick(toggle, Qt::Key_Return);
    EXPECT_TRUE(toggle->isChecked());
    // One signal for each flip: the click turns it on, Space off and Return on again. The disabled
    // click below must leave both the state and this count alone.
    EXPECT_EQ(toggled.count(), 3);
    toggle->setEnabled(false);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(toggled.count(), 3);
}

TEST(Switch, TheFocusRingIsDrawnOutsideTheTrackOnlyWhileFocused)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* toggle = new Switch(QStringLiteral("Strict"), Switch::Size::regular, &window);
    // A second switch gives the focus somewhere to go, so the first can be checked without it.
    auto* other = new Switch(QStringLiteral("Other"), Switch::Size::regular, &window);
    layout->addWidget(toggle);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    // Grabs the switch anew at each call, so it sees the state of that moment. The picture is in
    // device pixels, so the room is scaled by the pixel ratio: a room of 4 at ratio 2 reads row 4,
    // half way into the band.
    const auto ringPixel = [&] {
        // Half way along the top edge, inside the room kept for the ring.
        const QImage picture = toggle->grab().toImage();
        const double room = Switch::focusRoom(ThemeEnvironment::themeFor(toggle));
        const QPoint at(picture.width() / 2, int(std::floor(room / 2 * picture.devicePixelRatio())));
        return picture.pixelColor(at);
    };
    // The track changes colour with the state, so the ring is checked against both.
    for (bool on : { false, true }) {
        toggle->setChecked(on);
        other->setFocus();
        // Lets pending focus and paint events run before the picture is taken.
        QApplication::processEvents();
        // rgb() reports full alpha, as it does for the sampled pixel, so just the colours are
        // compared.
        const QRgb ring = ThemeEnvironment::themeFor(toggle).colour(TARNWICK_COLOUR(ds.border.focus)).rgb();
        EXPECT_NE(ringPixel().rgb(), ring) << "on: " << on;
        toggle->setFocus();
        QApplication::processEvents();
        // Without the focus the ring check that follows would prove nothing, so the test stops
        // here.
        ASSERT_TRUE(toggle->hasFocus());
        EXPECT_EQ(ringPixel().rgb(), ring) << "on: " << on;
    }
}

TEST(Switch, TheKnobStandsOutFromTheTrackInBothAppearances)
{
    for (const Theme* theme : { &Theme::light(), &Theme::dark() }) {
        for (bool on : { false, true }) {
            const Switch::Colours colours = Switch::colours(*theme, on);
            // 3:1 is the guidelines' minimum for the parts of a control, lower than the one for
            // body text.
            EXPECT_GE(contrast(colours.knob, colours.track), 3.0)
                << (theme == &Theme::light() ? "light" : "dark") << (on ? " on" : " off");
        }
        // The state must show in the track's colour too, not just in where the knob sits.
        EXPECT_NE(Switch::colours(*theme, true).track, Switch::colours(*theme, false).track);
        // The off track stands out from the card it sits on.
        EXPECT_GE(
            contrast(Switch::colours(*theme, false).track, theme->colour(TARNWICK_COLOUR(ds.surface.card))),
            3.0);
    }
}

} // namespace
} // namespace tarnwick
