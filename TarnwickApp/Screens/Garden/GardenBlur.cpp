/*
 * Paints soft-edged discs by blurring a picture of a hard one and keeping the result for later
 * calls. blurredDisc works out the size in device pixels and looks for a picture under that key;
 * on a miss it draws the disc and hands it to blurImage, which runs gbBoxLine along rows, then
 * columns. The cache is shared by all calls of blurredDisc.
 */
#include "TarnwickApp/Screens/Garden/GardenBlur.h"

#include "TarnwickCore/PictureCacheDrop.h"

#include <QCache>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tarnwick::gardenpaint {

namespace {

// One box pass over `count` pixels `stride` apart, each of the four premultiplied channels.
void gbBoxLine(QRgb* pixels, int count, int stride, int half, std::vector<QRgb>& scratch)
{
    if (half <= 0 || count <= 0)
        return;
    // The running sum still needs the old values of pixels that the loop has already overwritten.
    scratch.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        scratch[size_t(i)] = pixels[i * stride];
    const int width = 2 * half + 1;
    std::array<int, 4> sum {};
    auto add = [&](int index, int sign) {
        // Pixels past the ends count as transparent but stay in the divisor: with half 1, a lone
        // alpha of 255 becomes 85 there and in both neighbours.
        if (index < 0 || index >= count)
            return;
        const QRgb c = scratch[size_t(index)];
        sum[0] += sign * qRed(c);
        sum[1] += sign * qGreen(c);
        sum[2] += sign * qBlue(c);
        sum[3] += sign * qAlpha(c);
    };
    for (int i = -half; i <= half; ++i)
        add(i, 1);
    for (int i = 0; i < count; ++i) {
        pixels[i * stride] = qRgba(sum[0] / width, sum[1] / width, sum[2] / width, sum[3] / width);
        add(i - half, -1);
        add(i + half + 1, 1);
    }
}

// Opacity is left out because it is applied when drawing, so a fading disc reuses one picture.
struct GbKey
{
    int radius; // hundredths of a device pixel
    int blur;
    QRgb colour;

    bool operator==(const GbKey&) const = default;
};

size_t qHash(const GbKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.radius, key.blur, key.colour);
}

} // namespace

void blurImage(QImage& image, double sigma)
{
    if (sigma <= 0 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // Three boxes of this half-width have about the variance of the Gaussian.
    const int half = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    const int w = image.width();
    const int h = image.height();
    const int stride = int(image.bytesPerLine() / sizeof(QRgb));
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    std::vector<QRgb> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            gbBoxLine(bits + y * stride, w, 1, half, scratch);
        for (int x = 0; x < w; ++x)
            gbBoxLine(bits + x, h, stride, half, scratch);
    }
}

void blurredDisc(QPainter& painter, const QPointF& centre, double radius, double blur, const QColor& colour,
    double opacity)
{
    if (radius <= 0 || opacity <= 0)
        return;
    // Bounded, as every size the window is dragged through makes new ones (kilobytes).
    static QCache<GbKey, QImage> discs(8 * 1024);
    static const PictureCacheDrop drop([] { discs.clear(); });
    const double zoom = std::max(1.0, std::sqrt(std::abs(painter.deviceTransform().determinant())));
    const double r = radius * zoom;
    const double sigma = blur * zoom / 2;
    const GbKey key { int(std::lround(r * 100)), int(std::lround(sigma * 100)), colour.rgba() };
    QImage disc;
    if (const QImage* found = discs.object(key)) {
        disc = *found;
    } else {
        // Three passes spread colour by 3 * half pixels: sigma 4 gives half 4 and a spread of 12,
        // within the margin of 13.
        const int margin = int(std::ceil(3 * sigma)) + 1;
        const int side = 2 * (int(std::ceil(r)) + margin);
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // This painter must end before blurImage writes to the same pixels, hence the block.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(QPointF(side / 2.0, side / 2.0), r, r);
        }
        blurImage(image, sigma);
        disc = image;
        // The cache owns this copy and may delete it at once if it exceeds the limit, so the
        // drawing below uses disc.
        discs.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    }
    // Back to the painter's units: radius 10 and blur 4 at zoom 2 make a picture 66 px wide, so
    // reach is 16.5.
    const double reach = disc.width() / zoom / 2;
    painter.save();
    painter.setOpacity(painter.opacity() * std::min(opacity, 1.0));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach), disc);
    painter.restore();
}

} // namespace tarnwick::gardenpaint
