/*
 * Paints a rounded tile in the subtle surface colour and leaves the icon to a child widget that
 * the layout centres on top of it.
 */
#include "TarnwickDesign/Components/IconTileView.h"

#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {

IconTileView::IconTileView(ImageResource image, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ThemeIconView(image, &ThemeIconSizes::lg, TARNWICK_COLOUR(ds.brand.indigo), this),
        0, Qt::AlignCenter);
    // Layouts may neither stretch nor shrink the tile, so it stays at its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Mouse events go to the widget beneath, so the tile does not block clicks on what holds it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconTileView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ThemePainting::roundedRect(QRectF(rect()), tileRadius),
        theme.colour(TARNWICK_COLOUR(ds.surface.subtle)));
}

} // namespace tarnwick
