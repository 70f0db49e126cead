#include "TarnwickDesign/ThemeProxyStyle.h"

#include "TarnwickDesign/TarnwickFonts.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

using namespace tarnwick;

// Qt's own controls take the kit's font and draw their check box from the theme of the window they are
// in: an unchecked box shows the control edge (which keeps 3:1 on the surfaces), a checked one the brand.
TEST(ThemeProxyStyle, StandardControlsTakeTheKitsFontAndTheThemesCheckBox)
{
    TarnwickFonts::registerFonts();
    const QString previousStyle = QApplication::style()->name();
    const QFont previousFont = QApplication::font();
    ThemeProxyStyle::install();
    EXPECT_EQ(QApplication::font().family(),
        ThemeEnvironment::current().typography.font(FontStyleToken::bodyDefault).family());

    for (ColourScheme scheme : { ColourScheme::light, ColourScheme::dark }) {
        QWidget window;
        ThemeEnvironment::forceColourScheme(&window, scheme);
        auto* box = new QCheckBox(QStringLiteral("Different at weekends"), &window);
        box->adjustSize();
        window.resize(box->size());
        const Theme& theme = ThemeEnvironment::themeFor(box);
        EXPECT_EQ(box->font().family(), QApplication::font().family());

        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        // The middle of the box's left edge: the edge line when unchecked, the fill when checked.
        const QPoint edge(indicator.left() + 1, indicator.center().y());
        for (bool checked : { false, true }) {
            box->setChecked(checked);
            const QImage picture = box->grab().toImage();
            const QColor expected = checked ? theme.colour(TARNWICK_COLOUR(ds.brand.indigo))
                                            : theme.colour(TARNWICK_COLOUR(ds.border.control));
            const QColor seen = picture.pixelColor(edge * picture.devicePixelRatio());
            EXPECT_LE(std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green())
                    + std::abs(seen.blue() - expected.blue()),
                24)
                << (scheme == ColourScheme::dark ? "dark" : "light") << (checked ? " checked" : " unchecked");
        }
    }
    QApplication::setStyle(previousStyle);
    QApplication::setFont(previousFont);
}
