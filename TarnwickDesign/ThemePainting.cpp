#include "TarnwickDesign/ThemePainting.h"

#include "TarnwickDesign/FocusRings.h"
#include "TarnwickDesign/PictureCaches.h"

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace tarnwick::ThemePainting {
namespace {

// One box pass over a w×h 8-bit mask whose rows are `stride` bytes apart, along the rows into `scratch`
// (w×h, packed) and along the columns back into `image`. Both walk memory in order: the column pass keeps
// a running sum per column and moves down.
void boxBlurPass(uchar* image, qsizetype stride, uchar* scratch, int w, int h, int radius)
{
    const int window = 2 * radius + 1;
    for (int y = 0; y < h; ++y) {
        const uchar* in = image + y * stride;
        uchar* out = scratch + std::size_t(y) * w;
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += in[std::clamp(i, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            out[x] = uchar(sum / window);
            sum += in[std::min(x + radius + 1, w - 1)] - in[std::max(x - radius, 0)];
        }
    }
    std::vector<int> sums(w, 0);
    const auto row = [&](int y) { return scratch + std::size_t(std::clamp(y, 0, h - 1)) * w; };
    for (int i = -radius; i <= radius; ++i) {
        const uchar* in = row(i);
        for (int x = 0; x < w; ++x)
            sums[x] += in[x];
    }
    for (int y = 0; y < h; ++y) {
        uchar* out = image + y * stride;
        const uchar* entering = row(y + radius + 1);
        const uchar* leaving = row(y - radius);
        for (int x = 0; x < w; ++x) {
            out[x] = uchar(sums[x] / window);
            sums[x] += entering[x] - leaving[x];
        }
    }
}

// The longest run of equal neighbours among `count` lines, `equal(i)` telling whether line i equals line
// i - 1: its first and last line.
template <typename Equal> std::pair<int, int> longestRun(int count, Equal equal)
{
    std::pair<int, int> best { 0, 0 };
    int first = 0;
    for (int i = 1; i <= count; ++i) {
        if (i < count && equal(i))
            continue;
        if (i - 1 - first > best.second - best.first)
            best = { first, i - 1 };
        first = i;
    }
    return best;
}

// Where the lines of the blurred mask come from in the blur of a shorter one. A card's mask is mostly
// identical rows and identical columns (its straight sides); the blur of such a run, `reach` lines in
// from either end, is one line repeated, so the run is blurred at its shortest and that line stretched.
struct LineMap
{
    int keep = 0; // lines [0, keep) are the short blur's own; the line keep - 1 is the repeated one
    int removed = 0; // lines after them are the short blur's, `removed` further on
    int source(int line) const
    {
        if (line < keep)
            return line;
        return line < keep + removed ? keep - 1 : line - removed;
    }
};

LineMap shortenRun(std::pair<int, int> run, int reach)
{
    const int length = run.second - run.first + 1;
    const int shortest = 2 * reach + 2;
    if (length <= shortest)
        return {};
    return { run.first + reach + 1, length - shortest };
}

// A mask blurred at its shortest, and how its lines stretch back to the mask's size.
struct ShortBlur
{
    QImage image;
    LineMap columns;
    LineMap rows;
};

ShortBlur shortBlur(const QImage& alpha, int box)
{
    if (box <= 0)
        return { alpha, {}, {} };
    const int w = alpha.width(), h = alpha.height();
    std::vector<char> sameColumn(std::size_t(w), 1);
    for (int y = 0; y < h; ++y) {
        const uchar* line = alpha.constScanLine(y);
        for (int x = 1; x < w; ++x)
            sameColumn[std::size_t(x)] &= char(line[x] == line[x - 1]);
    }
    const int reach = 3 * box;
    const LineMap columns
        = shortenRun(longestRun(w, [&](int x) { return sameColumn[std::size_t(x)] != 0; }), reach);
    const LineMap rows = shortenRun(
        longestRun(h,
            [&](int y) {
                return std::memcmp(alpha.constScanLine(y), alpha.constScanLine(y - 1), std::size_t(w)) == 0;
            }),
        reach);
    const int shortW = w - columns.removed, shortH = h - rows.removed;
    QImage mask(shortW, shortH, QImage::Format_Alpha8);
    for (int y = 0; y < shortH; ++y) {
        const uchar* from = alpha.constScanLine(y < rows.keep ? y : y + rows.removed);
        uchar* to = mask.scanLine(y);
        const int left = columns.removed ? columns.keep : shortW;
        std::memcpy(to, from, std::size_t(left));
        std::memcpy(to + left, from + left + columns.removed, std::size_t(shortW - left));
    }
    const auto scratch = std::make_unique_for_overwrite<uchar[]>(std::size_t(shortW) * shortH);
    for (int pass = 0; pass < 3; ++pass)
        boxBlurPass(mask.bits(), mask.bytesPerLine(), scratch.get(), shortW, shortH, box);
    return { mask, columns, rows };
}

// `picture` (the short blur or one made from it pixel by pixel) at the full size.
template <typename Pixel> QImage stretched(const ShortBlur& blur, const QImage& picture, QSize size)
{
    if (!blur.columns.removed && !blur.rows.removed)
        return picture;
    const LineMap& columns = blur.columns;
    const int shortW = picture.width();
    QImage full(size, picture.format());
    for (int y = 0; y < size.height(); ++y) {
        const auto* from = reinterpret_cast<const Pixel*>(picture.constScanLine(blur.rows.source(y)));
        auto* to = reinterpret_cast<Pixel*>(full.scanLine(y));
        const int left = columns.removed ? columns.keep : shortW;
        std::copy_n(from, left, to);
        if (columns.removed)
            std::fill_n(to + left, columns.removed, from[left - 1]);
        std::copy_n(from + left, shortW - left, to + left + columns.removed);
    }
    return full;
}

} // namespace

QImage blurredAlpha(const QImage& mask, int box)
{
    const QImage alpha = mask.convertToFormat(QImage::Format_Alpha8);
    const ShortBlur blurred = shortBlur(alpha, box);
    return stretched<uchar>(blurred, blurred.image, alpha.size());
}

namespace {

// What a blurred shadow image depends on: the shape relative to its bounds, the blur, the colour at full
// opacity (the layer's opacity is applied when drawing) and the pixel ratio. Where the shape lies does not
// matter, so a widget that moves or a shape drawn in several places reuses one image.
struct ShadowKey
{
    QByteArray shape;
    QRgb colour = 0;
    double radius = 0;
    qreal ratio = 1;
    bool operator==(const ShadowKey&) const = default;
};

size_t qHash(const ShadowKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.shape, key.colour, key.radius, key.ratio);
}

// The outline relative to `origin`, to 1/64 of a pixel: a shape moved by a fraction keeps its key although
// subtracting the new position back out is not exact in floating point.
QByteArray shapeKey(const QPainterPath& shape, QPointF origin)
{
    QByteArray key;
    key.reserve(shape.elementCount() * int(sizeof(qint32) * 2 + 1) + 1);
    key.append(char(shape.fillRule()));
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPainterPath::Element e = shape.elementAt(i);
        const qint32 xy[2]
            = { qint32(std::lround((e.x - origin.x()) * 64)), qint32(std::lround((e.y - origin.y()) * 64)) };
        key.append(char(e.type));
        key.append(reinterpret_cast<const char*>(xy), sizeof xy);
    }
    return key;
}

// How far the blur reaches beyond the shape, in logical pixels.
int blurSpread(double radius)
{
    return int(std::ceil(radius * 1.5)) + 1;
}

// A shadow blurred and coloured at its shortest (see ShortBlur), to be stretched to `size` pixels.
struct ColouredBlur
{
    ShortBlur blur; // its image is the short coloured picture
    QSize size;
    qreal ratio = 1;

    QImage stretchedImage() const
    {
        QImage image = stretched<QRgb>(blur, blur.image, size);
        image.setDevicePixelRatio(ratio);
        return image;
    }

    // Draws the picture with its top-left at `at` as one short piece per band, the stretched bands
    // widened by the painter (one pixel drawn N wide is that pixel N times). Only at whole pixels of an
    // unscaled painter, where each piece lands exactly; answers whether it drew.
    bool drawStretchedAt(QPainter& painter, QPointF at) const
    {
        const QPoint topLeft = at.toPoint();
        if (ratio != 1 || QPointF(topLeft) != at || !painter.transform().isIdentity())
            return false;
        struct Band
        {
            int target, length, source, sourceLength;
        };
        const auto bands = [](const LineMap& map, int shortLength) {
            std::vector<Band> list;
            if (!map.removed) {
                list.push_back({ 0, shortLength, 0, shortLength });
                return list;
            }
            list.push_back({ 0, map.keep, 0, map.keep });
            list.push_back({ map.keep, map.removed, map.keep - 1, 1 });
            list.push_back(
                { map.keep + map.removed, shortLength - map.keep, map.keep, shortLength - map.keep });
            return list;
        };
        for (const Band& row : bands(blur.rows, blur.image.height())) {
            for (const Band& column : bands(blur.columns, blur.image.width())) {
                if (row.length <= 0 || column.length <= 0)
                    continue;
                painter.drawImage(
                    QRect(topLeft.x() + column.target, topLeft.y() + row.target, column.length, row.length),
                    blur.image, QRect(column.source, row.source, column.sourceLength, row.sourceLength));
            }
        }
        return true;
    }
};

// A mask of `size` logical pixels drawn by `drawMask` (in logical pixels, its top-left at the origin),
// blurred by `radius` and filled in `colour`.
template <typename DrawMask>
ColouredBlur colouredBlur(QSizeF size, DrawMask drawMask, const QColor& colour, double radius, qreal ratio)
{
    const int spread = blurSpread(radius);
    const QSizeF logical = size + QSizeF(2 * spread, 2 * spread);
    const QSize pixels = (logical * ratio).toSize() + QSize(1, 1);
    QImage alpha(pixels, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter p(&alpha);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        p.translate(spread, spread);
        drawMask(p);
    }
    // Three box passes approximate a Gaussian whose spread matches the blur radius.
    ShortBlur blurred = shortBlur(alpha, int(std::lround(radius * ratio / 2.0)));
    blurred.image = blurred.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&blurred.image);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(blurred.image.rect(), colour);
    }
    return { std::move(blurred), pixels, ratio };
}

template <typename DrawMask>
QImage blurredMask(QSizeF size, DrawMask drawMask, const QColor& colour, double radius, qreal ratio)
{
    return colouredBlur(size, drawMask, colour, radius, ratio).stretchedImage();
}

// Drawn shadows, by key, up to a few megabytes: cards and pills repaint often at the same size. A page's
// shadows take one to two megabytes; what is over that is mostly sizes a card had while it was laid out
// or a panel animated, never drawn again.
constexpr qsizetype kShadowCacheBytes = 4 * 1024 * 1024;

// A kept shadow and when it was kept, in the order of keeping: a passing scene gives back what it added.
struct KeptShadow
{
    QImage image;
    quint64 serial = 0;
};

quint64& nextShadowSerial()
{
    static quint64 serial = 0;
    return serial;
}

QMutex& shadowCacheMutex()
{
    static QMutex mutex;
    return mutex;
}

QCache<ShadowKey, KeptShadow>& shadowCache()
{
    static QCache<ShadowKey, KeptShadow> cache(kShadowCacheBytes);
    static const PictureCacheDrop drop([] {
        QMutexLocker lock(&shadowCacheMutex());
        cache.clear();
    });
    return cache;
}

// Keeps `image` under `key`; the cache's mutex is held.
void keepShadow(ShadowKey key, const QImage& image)
{
    shadowCache().insert(std::move(key), new KeptShadow { image, nextShadowSerial()++ },
        qMax<qsizetype>(1, image.sizeInBytes()));
}

// Draws a blurred `shape` in `colour` at the painter's pixel ratio, through the cache.
void drawShadowImage(QPainter& painter, const QPainterPath& shape, const QColor& colour, double radius)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const ShadowImage shadow = shadowImage(shape, colour, radius, ratio);
    const double opacity = painter.opacity();
    painter.setOpacity(opacity * colour.alphaF());
    painter.drawImage(shadow.origin, shadow.image);
    painter.setOpacity(opacity);
}

} // namespace

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    return roundedRect(rect, radius, radius, radius, radius);
}

QPainterPath roundedRect(
    const QRectF& rect, double topLeading, double bottomLeading, double bottomTrailing, double topTrailing)
{
    const double limit = std::max(0.0, std::min(rect.width(), rect.height()) / 2);
    const auto clamp = [limit](double r) { return std::clamp(r, 0.0, limit); };
    const double tl = clamp(topLeading), bl = clamp(bottomLeading), br = clamp(bottomTrailing),
                 tr = clamp(topTrailing);
    QPainterPath path;
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - br);
    path.arcTo(QRectF(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(rect.left() + bl, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(rect.left(), rect.top() + tl);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

double borderInset(double width, ThemeBorderPlacement placement)
{
    switch (placement) {
    case ThemeBorderPlacement::inside:
        return width / 2;
    case ThemeBorderPlacement::centre:
        return 0;
    case ThemeBorderPlacement::outside:
        return -width / 2;
    }
    return 0;
}

ShadowImage shadowImage(
    const QPainterPath& shape, const QColor& colour, double radius, qreal devicePixelRatio)
{
    const QRectF bounds = shape.boundingRect();
    const QPointF origin = bounds.topLeft() - QPointF(blurSpread(radius), blurSpread(radius));
    const QColor opaque = QColor::fromRgb(colour.rgb());
    ShadowKey key { shapeKey(shape, bounds.topLeft()), opaque.rgba(), radius, devicePixelRatio };
    QMutexLocker lock(&shadowCacheMutex());
    if (const KeptShadow* kept = shadowCache().object(key))
        return { kept->image, origin };
    const auto fill = [&](QPainter& p) { p.fillPath(shape.translated(-bounds.topLeft()), Qt::black); };
    const QImage image = blurredMask(bounds.size(), fill, opaque, radius, devicePixelRatio);
    keepShadow(std::move(key), image);
    return { image, origin };
}

ShadowImage shadowImage(const QImage& picture, const QColor& colour, double radius)
{
    const double spread = blurSpread(radius);
    const QPointF origin(-spread, -spread);
    if (picture.isNull())
        return { {}, origin };
    // A picture is known by its pixels: the same drawing at the same size is the same shadow.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray pixels;
    pixels.append(char(0xFF)); // never the fill rule a path key starts with
    const int size[2] = { argb.width(), argb.height() };
    pixels.append(reinterpret_cast<const char*>(size), sizeof size);
    const size_t hash = qHashBits(argb.constBits(), std::size_t(argb.sizeInBytes()));
    pixels.append(reinterpret_cast<const char*>(&hash), sizeof hash);
    const QColor opaque = QColor::fromRgb(colour.rgb());
    const qreal ratio = picture.devicePixelRatio();
    ShadowKey key { pixels, opaque.rgba(), radius, ratio };
    QMutexLocker lock(&shadowCacheMutex());
    if (const KeptShadow* kept = shadowCache().object(key))
        return { kept->image, origin };
    const QSizeF logical = picture.deviceIndependentSize();
    const auto draw = [&](QPainter& p) { p.drawImage(QRectF(QPointF(), logical), argb); };
    const QImage image = blurredMask(logical, draw, opaque, radius, ratio);
    keepShadow(std::move(key), image);
    return { image, origin };
}

void paintPictureShadow(QPainter& painter, const QImage& picture, QPointF topLeft, const ThemeShadow& shadow)
{
    for (const auto& layer : drawnShadowLayers(shadow)) {
        if (layer.colour.alpha() == 0)
            continue;
        const ShadowImage image = shadowImage(picture, layer.colour, layer.radius);
        const double opacity = painter.opacity();
        painter.setOpacity(opacity * layer.colour.alphaF());
        painter.drawImage(topLeft + image.origin + QPointF(layer.x, layer.y), image.image);
        painter.setOpacity(opacity);
    }
}

std::vector<ThemeShadow::Layer> drawnShadowLayers(const ThemeShadow& shadow)
{
    auto layers = shadow.outerLayers();
    if (layers.size() > 3)
        layers.resize(3);
    return layers;
}

ShadowImage shadowImage(const QPainterPath& shape, const ThemeShadow& shadow, qreal devicePixelRatio)
{
    std::vector<ThemeShadow::Layer> layers = drawnShadowLayers(shadow);
    std::erase_if(layers, [](const ThemeShadow::Layer& layer) { return layer.colour.alpha() == 0; });
    if (layers.empty())
        return {};
    // Several layers are blurred one by one and kept as one picture: a card's three layers were three
    // pictures of nearly the card's size, each drawn on every repaint.
    const QRectF bounds = shape.boundingRect();
    QByteArray key = shapeKey(shape, bounds.topLeft());
    key.prepend(char(0xFE)); // never the fill rule a single layer's key starts with
    QRectF area;
    for (const ThemeShadow::Layer& layer : layers) {
        const double values[3] = { layer.radius, layer.x, layer.y };
        const QRgb colour = layer.colour.rgba();
        key.append(reinterpret_cast<const char*>(values), sizeof values);
        key.append(reinterpret_cast<const char*>(&colour), sizeof colour);
        const double spread = blurSpread(layer.radius);
        area |= bounds.translated(layer.x, layer.y).adjusted(-spread, -spread, spread, spread);
    }
    const QPointF origin = area.topLeft();
    ShadowKey cacheKey { key, 0, 0, devicePixelRatio };
    QMutexLocker lock(&shadowCacheMutex());
    if (const KeptShadow* kept = shadowCache().object(cacheKey))
        return { kept->image, origin };
    QImage combined(
        (area.size() * devicePixelRatio).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    combined.setDevicePixelRatio(devicePixelRatio);
    combined.fill(Qt::transparent);
    {
        QPainter p(&combined);
        const auto fill
            = [&](QPainter& mask) { mask.fillPath(shape.translated(-bounds.topLeft()), Qt::black); };
        for (const ThemeShadow::Layer& layer : layers) {
            const ColouredBlur blurred = colouredBlur(
                bounds.size(), fill, QColor::fromRgb(layer.colour.rgb()), layer.radius, devicePixelRatio);
            const double spread = blurSpread(layer.radius);
            const QPointF at = bounds.topLeft() + QPointF(layer.x - spread, layer.y - spread) - origin;
            p.setOpacity(layer.colour.alphaF());
            // Each layer goes into the picture straight from its short blur, never at full size on its own.
            if (!blurred.drawStretchedAt(p, at))
                p.drawImage(at, blurred.stretchedImage());
        }
    }
    keepShadow(std::move(cacheKey), combined);
    return { combined, origin };
}

void paintShadow(QPainter& painter, const QPainterPath& shape, const ThemeShadow& shadow)
{
    std::vector<ThemeShadow::Layer> layers = drawnShadowLayers(shadow);
    std::erase_if(layers, [](const ThemeShadow::Layer& layer) { return layer.colour.alpha() == 0; });
    if (layers.empty())
        return;
    if (layers.size() == 1) {
        // One blur shared with every shadow of that shape, blur and colour, drawn at the layer's opacity.
        const ThemeShadow::Layer& layer = layers.front();
        drawShadowImage(painter, shape.translated(layer.x, layer.y), layer.colour, layer.radius);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const ShadowImage combined = shadowImage(shape, shadow, ratio);
    painter.drawImage(combined.origin, combined.image);
}

void paintInnerShadow(QPainter& painter, const QPainterPath& shape, const ThemeShadow& shadow)
{
    const auto layer = shadow.innerLayer();
    if (!layer || layer->colour.alpha() == 0)
        return;
    // The shadow is cast by everything outside the shape, moved by the offset and seen through the shape.
    const double reach = layer->radius * 2 + std::abs(layer->x) + std::abs(layer->y) + 2;
    QPainterPath outside;
    outside.addRect(shape.boundingRect().adjusted(-reach, -reach, reach, reach));
    outside = outside.subtracted(shape.translated(layer->x, layer->y));
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    drawShadowImage(painter, outside, layer->colour, layer->radius);
    painter.restore();
}

QMarginsF shadowMargins(const ThemeShadow& shadow)
{
    QMarginsF margins;
    for (const auto& layer : drawnShadowLayers(shadow)) {
        const double blur = layer.radius * 1.5;
        margins.setLeft(std::max(margins.left(), blur - layer.x));
        margins.setRight(std::max(margins.right(), blur + layer.x));
        margins.setTop(std::max(margins.top(), blur - layer.y));
        margins.setBottom(std::max(margins.bottom(), blur + layer.y));
    }
    return margins;
}

void paintBorder(QPainter& painter, const QRectF& rect, const Theme& theme, RadiusToken radius,
    StrokeToken stroke, ColourToken colour, ThemeBorderPlacement placement)
{
    const double width = theme.strokeOf(stroke);
    const double inset = borderInset(width, placement);
    const QRectF ring = rect.adjusted(inset, inset, -inset, -inset);
    QPen pen(theme.colour(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRect(ring, std::max(0.0, theme.radiusOf(radius) - inset)));
    painter.restore();
}

void paintCard(QPainter& painter, const QRectF& rect, const Theme& theme, const Card& card)
{
    const QPainterPath shape = roundedRect(rect, theme.radiusOf(card.radius));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (card.shadow)
        paintShadow(painter, shape, theme.shadow(*card.shadow));
    painter.fillPath(shape, resolveStyle(card.fill, theme, rect));
    if (card.shadow && card.innerHighlight)
        paintInnerShadow(painter, shape, theme.shadow(*card.shadow));
    painter.restore();
    if (card.border)
        paintBorder(painter, rect, theme, card.radius, card.borderWidth, *card.border, card.placement);
}

QMarginsF padding(const Theme& theme, PaddingToken token, ThemeEdge edges, bool negative)
{
    const double v = theme.paddingOf(token) * (negative ? -1 : 1);
    const auto has = [edges](ThemeEdge e) { return (int(edges) & int(e)) != 0; };
    return { has(ThemeEdge::leading) ? v : 0, has(ThemeEdge::top) ? v : 0, has(ThemeEdge::trailing) ? v : 0,
        has(ThemeEdge::bottom) ? v : 0 };
}

QMarginsF paddingAxes(const Theme& theme, PaddingToken horizontal, PaddingToken vertical)
{
    return padding(theme, horizontal, ThemeEdge::horizontal) + padding(theme, vertical, ThemeEdge::vertical);
}

QSizeF iconFrame(const Theme& theme, const QSizeF& imageSize, std::optional<IconSizeToken> width,
    std::optional<IconSizeToken> height)
{
    const double aspect = imageSize.height() > 0 ? imageSize.width() / imageSize.height() : 1.0;
    if (width && height)
        return { theme.iconSizeOf(*width), theme.iconSizeOf(*height) };
    if (height)
        return { theme.iconSizeOf(*height) * aspect, theme.iconSizeOf(*height) };
    if (width)
        return { theme.iconSizeOf(*width), aspect > 0 ? theme.iconSizeOf(*width) / aspect : 0 };
    return imageSize;
}

double disabledOpacity(const Theme& theme, bool enabled, std::optional<bool> disabledOverride)
{
    const double dimmed = theme.stateConstants.disabledOpacity;
    if (disabledOverride)
        return *disabledOverride ? dimmed : 1.0;
    return enabled ? 1.0 : dimmed;
}

namespace {
constexpr double kFocusGap = 1;
} // namespace

double focusRingRoom(const Theme& theme)
{
    return kFocusGap + theme.strokes.sm;
}

void paintFocusRing(QPainter& painter, const QRectF& shape, double radius, const Theme& theme, bool onBrand)
{
    if (!FocusRings::shown())
        return;
    const double width = theme.strokes.sm;
    const double out = kFocusGap + width / 2; // the ring's centre line
    const QRectF around = shape.adjusted(-out, -out, out, out);
    // Concentric with the shape: a capsule stays a capsule, a rounded card keeps its corners' centres.
    const double ringRadius = std::min(radius, std::min(shape.width(), shape.height()) / 2) + out;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(
        theme.colour(onBrand ? TARNWICK_COLOUR(ds.text.onBrand) : TARNWICK_COLOUR(ds.border.focus)), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRect(around, ringRadius));
    painter.restore();
}

void paintFocusRingWithin(
    QPainter& painter, const QRectF& bounds, double radius, const Theme& theme, bool onBrand)
{
    const double room = focusRingRoom(theme);
    paintFocusRing(
        painter, bounds.adjusted(room, room, -room, -room), std::max(0.0, radius - room), theme, onBrand);
}

} // namespace tarnwick::ThemePainting

namespace tarnwick {

quint64 keptShadowsMark()
{
    QMutexLocker lock(&ThemePainting::shadowCacheMutex());
    return ThemePainting::nextShadowSerial();
}

void dropShadowsKeptSince(quint64 mark)
{
    QMutexLocker lock(&ThemePainting::shadowCacheMutex());
    auto& cache = ThemePainting::shadowCache();
    for (const auto& key : cache.keys()) {
        if (cache.object(key)->serial >= mark)
            cache.remove(key);
    }
}

qsizetype keptShadowBytes()
{
    QMutexLocker lock(&ThemePainting::shadowCacheMutex());
    return ThemePainting::shadowCache().totalCost();
}

} // namespace tarnwick
