/*
 * Draws a rounded, bordered tile with one line of text, in light colours whatever the
 * surroundings. The tile is painted from the light theme directly, and the label follows through
 * the scheme forced on this widget. Nothing here depends on the window's theme, so the padding is
 * set once in the constructor.
 */
#include "TarnwickDesign/Components/BrandHeroPillView.h"

#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {

BrandHeroPillView::BrandHeroPillView(const LocalizedText& text, QWidget* parent)
    : QWidget(parent)
{
    ThemeEnvironment::forceColourScheme(this, ColourScheme::light);
    const Theme& theme = Theme::light();
    auto* layout = new QVBoxLayout(this);
    const QMarginsF padding
        = ThemePainting::paddingAxes(theme, PaddingToken::constant(ThemePadding::smPlus), &ThemePadding::xs);
    layout->setContentsMargins(
        qRound(padding.left()), qRound(padding.top()), qRound(padding.right()), qRound(padding.bottom()));
    m_label = new ThemedLabel(text, FontStyleToken::bodySecondaryStrong, TARNWICK_COLOUR(ds.text.onBrand),
        ThemedLabel::Lines::single, this);
    m_label->setObjectName(ComponentIds::pillText);
    layout->addWidget(m_label);
    // Maximum lets the pill shrink but keeps a layout from stretching it beyond its text and
    // padding.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void BrandHeroPillView::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::light();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = rect();
    painter.fillPath(
        ThemePainting::roundedRect(tile, cornerRadius), theme.colour(TARNWICK_COLOUR(hero.onBrandTile)));
    // A pen 1 wide straddles its path, so moving the path in by 0.5 keeps the whole stroke within
    // the widget. The radius shrinks by the same amount, from 10 to 9.5, to stay concentric with
    // the tile.
    const QRectF edge = tile.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(hero.onBrandTileBorder)), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ThemePainting::roundedRect(edge, cornerRadius - 0.5));
}

} // namespace tarnwick
