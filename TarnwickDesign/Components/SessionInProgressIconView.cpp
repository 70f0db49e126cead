/*
 * Paints the loading mark in the theme's primary text colour, rendered anew at each paint for the
 * current theme and screen scale.
 */
#include "TarnwickDesign/Components/SessionInProgressIconView.h"

#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QPainter>

namespace tarnwick {

SessionInProgressIconView::SessionInProgressIconView(double size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    setFixedSize(sizeHint());
}

QSize SessionInProgressIconView::sizeHint() const
{
    return { qRound(m_size), qRound(m_size) };
}

void SessionInProgressIconView::paintEvent(QPaintEvent*)
{
    const QImage image = ImageAssets::render(ImageResources::Brand::loading, sizeHint(),
        ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.text.primary)), devicePixelRatioF());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Keeps the unrounded size, centred in the rounded widget: a size of 15.5 gives a widget of 16
    // and a square from 0.25 to 15.75.
    const QRectF square(QRectF(rect()).center() - QPointF(m_size / 2, m_size / 2), QSizeF(m_size, m_size));
    painter.drawImage(square, image);
}

} // namespace tarnwick
