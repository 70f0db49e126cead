/*
 * Draws the figure from one cached picture rather than from its layers. The paint method works out
 * how many pixels the square covers, gets the stacked picture from the cache, and draws it as two
 * slices split at the cut line, the upper one raised by the lift. Squash and tilt are painter
 * transforms, so they act on both slices and the seam alike.
 */
#include "TarnwickDesign/Components/PobbiRig.h"

#include "TarnwickCore/PictureCacheDrop.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

// The three layers stacked, rendered once per pixel size.
QImage figure(int pixels)
{
    static QHash<int, QImage> cache;
    static const PictureCacheDrop drop([] { cache.clear(); });
    const auto found = cache.constFind(pixels);
    if (found != cache.constEnd())
        return *found;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const ImageResource& layer : { ImageResources::Icons::pobbiRigBase,
                 ImageResources::Icons::pobbiRigEyes, ImageResources::Icons::pobbiRigMouth })
            painter.drawImage(
                QRect(0, 0, pixels, pixels), ImageAssets::render(layer, QSize(pixels, pixels), {}));
    }
    // Bounds the cache while a size keeps changing: with 17 sizes held, the next new one empties
    // it first.
    if (cache.size() > 16)
        cache.clear();
    cache.insert(pixels, image);
    return image;
}

} // namespace

double PobbiRig::liftPoints() const
{
    // A negative lift counts as none; a lift of 1 at size 150 raises the upper part by 18 points.
    return std::max(lift, 0.0) * 0.12 * size;
}

void PobbiRig::paint(QPainter& painter, QPointF topLeft) const
{
    if (size <= 0.0)
        return;
    const double s = size;
    const double h = liftPoints();
    const double g = seamHeight * s;
    const double cut = cutLine * s;
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Size 150 on a screen of ratio 2 asks for 300 pixels. A painter that shrinks does not lower
    // this, and the next line caps it at 2048.
    const int pixels = std::max(1, int(std::ceil(s * ratio * std::max(1.0, painter.transform().m22()))));
    const QImage image = figure(std::min(pixels, 2048));
    const double scale = image.width() / s;

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF pivotPoint = topLeft + QPointF(pivot.x() * s, pivot.y() * s);
    painter.translate(pivotPoint);
    painter.rotate(tilt);
    // What the height loses the width gains: a squash of 0.9 draws 1.1 wide and 0.9 high.
    painter.scale(2.0 - squash, squash);
    painter.translate(-pivotPoint);
    painter.translate(topLeft);

    const double w = image.width();
    if (h > 0.5) {
        // The strip just above the cut grows upward to fill the gap the lifted part leaves.
        painter.drawImage(
            QRectF(0, cut - g - h, s, g + h), image, QRectF(0, (cut - g) * scale, w, g * scale));
    }
    // Drawn after the strip, whose top overlaps this slice by the seam height.
    painter.drawImage(QRectF(0, -h, s, cut), image, QRectF(0, 0, w, cut * scale));
    painter.drawImage(QRectF(0, cut, s, s - cut), image, QRectF(0, cut * scale, w, (s - cut) * scale));
    painter.restore();
}

} // namespace tarnwick
