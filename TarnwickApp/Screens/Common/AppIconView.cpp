/*
 * Draws an icon into a fixed square, scaled and centred. Both constructors share one set-up; when
 * a look-up function is given, the first paint runs it and stores the result in the same member
 * that later paints read. The static methods use no widget state, so other painting code can draw
 * an icon the same way.
 */
#include "TarnwickApp/Screens/Common/AppIconView.h"

#include "Platform/InstalledApps/ApplicationIcons.h"
#include "TarnwickDesign/PlainToolTip.h"

#include <QPainter>
#include <utility>

namespace tarnwick {

AppIconView::AppIconView(QIcon icon, int size, QWidget* parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_size(size)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

AppIconView::AppIconView(std::function<QIcon()> lookUp, int size, QWidget* parent)
    : AppIconView(QIcon(), size, parent)
{
    m_lookUp = std::move(lookUp);
}

void AppIconView::setAppName(const QString& name)
{
    setAccessibleName(name);
    setToolTip(plainToolTip(name));
}

QRectF AppIconView::fittedRect(const QSizeF& imageSize, const QRectF& frame)
{
    if (imageSize.isEmpty())
        return frame;
    // An image of 64 x 32 in a 24 x 24 frame at the origin becomes 24 x 12, placed at y = 12 - 6 =
    // 6.
    const QSizeF fitted = imageSize.scaled(frame.size(), Qt::KeepAspectRatio);
    return { frame.center().x() - fitted.width() / 2, frame.center().y() - fitted.height() / 2,
        fitted.width(), fitted.height() };
}

void AppIconView::paintIcon(QPainter& painter, const QIcon& icon, const QRectF& frame, qreal devicePixelRatio)
{
    // In device pixels, rounded up so that the pixmap is not requested too small: 25 points at a
    // ratio of 1.25 give 31.25, so 32.
    const int side = int(std::ceil(std::max(frame.width(), frame.height()) * devicePixelRatio));
    QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(QSize(side, side));
    if (pixmap.isNull())
        pixmap = platform::ApplicationIcons::genericIcon().pixmap(QSize(side, side));
    if (pixmap.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(fittedRect(pixmap.deviceIndependentSize(), frame), pixmap, QRectF(pixmap.rect()));
}

void AppIconView::paintEvent(QPaintEvent*)
{
    // The exchange empties the member before the call, so the look-up runs once even when it
    // returns a null icon.
    if (m_lookUp)
        m_icon = std::exchange(m_lookUp, nullptr)();
    QPainter painter(this);
    paintIcon(painter, m_icon, QRectF(rect()), devicePixelRatioF());
}

} // namespace tarnwick
