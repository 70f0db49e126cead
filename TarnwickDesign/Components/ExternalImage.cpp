/*
 * Shows a skeleton until `showImage` hands over an image, then paints that image over the whole
 * widget. `imageRect` works out the fill rectangle, and `paintEvent` draws into it, clipped to
 * rounded corners if a radius is set.
 */
#include "TarnwickDesign/Components/ExternalImage.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/LoadingSkeleton.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QPainter>

namespace tarnwick {

ExternalImage::ExternalImage(QWidget* parent)
    : QWidget(parent)
    , m_placeholder(new LoadingSkeleton(&ThemeRadii::sm, std::nullopt, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(localized("Design", "externalImage.accessibleName", "Image"));
}

void ExternalImage::showImage(const QImage& image)
{
    m_image = image;
    m_failed = false;
    m_placeholder->hide();
    update();
}

void ExternalImage::setPlaceholderRadius(RadiusToken radius)
{
    m_placeholder->setRadius(radius);
}

QRectF ExternalImage::imageRect() const
{
    if (m_image.isNull())
        return {};
    // A 400 by 400 image in a 160 by 90 widget is scaled to 160 by 160 and centred, so it starts
    // at y = 45 - 80 = -35.
    const QSizeF filled = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    return QRectF(QRectF(rect()).center() - QPointF(filled.width() / 2, filled.height() / 2), filled);
}

void ExternalImage::resizeEvent(QResizeEvent* event)
{
    // The skeleton is in no layout, so it has to follow the widget's size here.
    m_placeholder->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void ExternalImage::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_cornerRadius > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(ThemePainting::roundedRect(QRectF(rect()), m_cornerRadius));
    }
    painter.drawImage(imageRect(), m_image);
}

} // namespace tarnwick
