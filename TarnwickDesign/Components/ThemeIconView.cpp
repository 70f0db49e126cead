/*
 * Draws one image, centred in the widget, in a square whose side comes from the theme. The theme
 * is looked up at each size hint and each paint, so no size or colour is kept here that could go
 * stale. Painting runs from back to front: the disc, then the round clip, then the picture.
 */
#include "TarnwickDesign/Components/ThemeIconView.h"

#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tarnwick {

ThemeIconView::ThemeIconView(
    ImageResource image, IconSizeToken size, std::optional<ColourToken> tint, QWidget* parent)
    : QWidget(parent)
    , m_image(image)
    , m_size(size)
    , m_tint(tint)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ThemeIconView::setCircleClip(bool clip)
{
    m_circle = clip;
    update();
}

void ThemeIconView::setBackdrop(std::optional<ColourToken> colour)
{
    m_backdrop = colour;
    update();
}

QSize ThemeIconView::sizeHint() const
{
    const int side = qRound(ThemeEnvironment::themeFor(this).iconSizeOf(m_size));
    return { side, side };
}

void ThemeIconView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const double side = theme.iconSizeOf(m_size);
    // Centred in floating point: a 24 icon in a view 40 wide starts at 20 - 12 = 8.
    const QRectF square(QRectF(rect()).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const QColor tint = theme.colour(m_tint.value_or(TARNWICK_COLOUR(ds.text.primary)));
    const QImage picture
        = ImageAssets::render(m_image, QSize(qRound(side), qRound(side)), tint, devicePixelRatioF());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_backdrop) {
        const double edge = std::min(width(), height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colour(*m_backdrop));
        painter.drawEllipse(
            QRectF(QRectF(rect()).center() - QPointF(edge / 2, edge / 2), QSizeF(edge, edge)));
    }
    // Set after the disc is drawn, so the clip cuts only the picture.
    if (m_circle) {
        QPainterPath circle;
        circle.addEllipse(square);
        painter.setClipPath(circle);
    }
    painter.drawImage(square, picture);
}

void ThemeIconView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        // The side depends on the theme too, so the layout must ask for the hint again; a repaint
        // alone would keep the old size.
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace tarnwick
