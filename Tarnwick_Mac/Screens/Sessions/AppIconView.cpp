/*
 * Draws an app's icon centred and undistorted at the screen's pixel density, letting mouse events
 * through to the widget beneath.
 */
#include "Tarnwick_Mac/Screens/Sessions/AppIconView.h"

#include <QPainter>

namespace tarnwick {

AppIconView::AppIconView(QIcon icon, int size, QWidget* parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRectF AppIconView::fittedRect(const QSizeF& image, const QRectF& square)
{
    // An empty size has no aspect ratio to keep. Otherwise a 64 by 32 image in a 16 point square
    // becomes 16 by 8, with 4 points free above and below.
    if (image.isEmpty())
        return square;
    const QSizeF fitted = image.scaled(square.size(), Qt::KeepAspectRatio);
    return QRectF(square.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

void AppIconView::paintEvent(QPaintEvent*)
{
    if (m_icon.isNull())
        return;
    const QRectF square(QRectF(rect()).center() - QPointF(m_size / 2.0, m_size / 2.0), QSizeF(m_size, m_size));
    const QSize request(m_size, m_size);
    const QPixmap pixmap = m_icon.pixmap(request, devicePixelRatioF());
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is measured in points and the source in pixels, so a dense pixmap keeps its
    // detail.
    painter.drawPixmap(fittedRect(pixmap.deviceIndependentSize(), square), pixmap, pixmap.rect());
}

} // namespace tarnwick
