/*
 * Turns the token paths and symbol names that calendar items carry into theme colours and
 * pictures, and paints an item's tile from them. For a tile, the look comes from CalendarItemText,
 * colour resolves its two colours, and the finished picture is kept under a key made of what was
 * drawn. The cache is one static table for all callers and has no lock, so painting has to stay on
 * one thread.
 */
#include "TarnwickApp/Screens/Calendar/CalendarPainting.h"

#include "TarnwickApp/Calendar/CalendarItemText.h"
#include "TarnwickCore/PictureCacheDrop.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QHash>
#include <QPainter>
#include <cmath>

namespace tarnwick::CalendarPainting {
namespace {

// The item vocabulary names these tokens; anything else falls back to the secondary text colour.
const QHash<QString, ColourToken>& calendarTokens()
{
    // Paths are matched exactly, including case, so a new token has to be added here before an
    // item can use it. The member default_ ends in an underscore because default is a C++ keyword;
    // the path itself has none.
    static const QHash<QString, ColourToken> tokens {
        { QStringLiteral("ds.text.primary"), TARNWICK_COLOUR(ds.text.primary) },
        { QStringLiteral("ds.text.secondary"), TARNWICK_COLOUR(ds.text.secondary) },
        { QStringLiteral("ds.text.tertiary"), TARNWICK_COLOUR(ds.text.tertiary) },
        { QStringLiteral("ds.text.brand"), TARNWICK_COLOUR(ds.text.brand) },
        { QStringLiteral("ds.text.link"), TARNWICK_COLOUR(ds.text.link) },
        { QStringLiteral("ds.text.onBrand"), TARNWICK_COLOUR(ds.text.onBrand) },
        { QStringLiteral("ds.border.input"), TARNWICK_COLOUR(ds.border.input) },
        { QStringLiteral("ds.border.default"), TARNWICK_COLOUR(ds.border.default_) },
        { QStringLiteral("ds.brand.indigo"), TARNWICK_COLOUR(ds.brand.indigo) },
        { QStringLiteral("ds.brand.navy"), TARNWICK_COLOUR(ds.brand.navy) },
        { QStringLiteral("ds.surface.raised"), TARNWICK_COLOUR(ds.surface.raised) },
        { QStringLiteral("ds.surface.card"), TARNWICK_COLOUR(ds.surface.card) },
        { QStringLiteral("ds.accent.yellow"), TARNWICK_COLOUR(ds.accent.yellow) },
        { QStringLiteral("ds.status.successText"), TARNWICK_COLOUR(ds.status.successText) },
        { QStringLiteral("ds.status.successBackground"), TARNWICK_COLOUR(ds.status.successBackground) },
        { QStringLiteral("ds.status.warningText"), TARNWICK_COLOUR(ds.status.warningText) },
        { QStringLiteral("ds.status.warningBackground"), TARNWICK_COLOUR(ds.status.warningBackground) },
        { QStringLiteral("ds.status.errorText"), TARNWICK_COLOUR(ds.status.errorText) },
        { QStringLiteral("ds.status.errorBackground"), TARNWICK_COLOUR(ds.status.errorBackground) },
        { QStringLiteral("ds.status.errorSolid"), TARNWICK_COLOUR(ds.status.errorSolid) },
    };
    return tokens;
}

ImageResource tileImage(const QString& symbol)
{
    if (symbol == QLatin1String("lock.fill"))
        return ImageResources::Symbols::lockFill;
    if (symbol == QLatin1String("hourglass"))
        return ImageResources::Symbols::hourglass;
    if (symbol == QLatin1String("checkmark.seal.fill"))
        return ImageResources::Icons::checkMark;
    if (symbol == QLatin1String("exclamationmark.octagon.fill"))
        return ImageResources::Symbols::xmarkCircleFill;
    if (symbol == QLatin1String("forward.end.fill"))
        return ImageResources::Symbols::chevronRight;
    if (symbol == QLatin1String("lock.open.fill"))
        return ImageResources::Icons::appLock;
    // An unknown name still gets a picture, the plain calendar, so a tile is not left empty for a
    // missing entry.
    return ImageResources::Icons::calendarLine;
}

} // namespace

QColor colour(const Theme& theme, const QString& path)
{
    const auto found = calendarTokens().constFind(path);
    // An unknown path is not reported: a misspelt one simply paints in the secondary text colour.
    return found != calendarTokens().constEnd() ? theme.colour(*found) : theme.colours.ds.text.secondary;
}

QColor withOpacity(QColor colour, double opacity)
{
    // Scales the alpha the colour already has instead of replacing it: 0.5 on a colour of alpha
    // 0.5 gives 0.25. Both factors should lie between 0 and 1.
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

void paintTile(QPainter& painter, const QRectF& rect, const CalendarItem& item, const Theme& theme)
{
    // Drawn once per look and size, then reused: a day paints hundreds of tiles of a few looks. Every width
    // the window is dragged through makes new ones: emptied now and then, as it would otherwise only grow.
    static QHash<QString, QImage> tiles;
    // Being static, this is made once, on the first call, and hands over a way to empty the cache
    // from outside.
    static const PictureCacheDrop drop([] { tiles.clear(); });
    if (tiles.size() > 512)
        tiles.clear();
    const CalendarItemText::Tile tile = CalendarItemText::tile(item, rect.width());
    // The ratio of the surface being painted, so each screen density gets its own sharp picture; a
    // painter with no device counts as 1.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QColor fill = colour(theme, tile.fillColour);
    const QColor ink = colour(theme, tile.symbolColour);
    // Both colours are in the key, so a theme change leads to new pictures rather than old ones in
    // the wrong colours. The height is not, so callers must pass squares: 20 by 20 and 20 by 30
    // would share one picture.
    const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(tile.symbol)
                            .arg(rect.width())
                            .arg(fill.rgba(), 0, 16)
                            .arg(ink.rgba(), 0, 16)
                            .arg(ratio);
    auto found = tiles.constFind(key);
    if (found == tiles.constEnd()) {
        // Checked just before adding, so the table holds at most 257 pictures: at 256 one more
        // goes in, and the next miss empties it and starts again at one. Clearing invalidates
        // iterators, but found is set again by the insert below.
        if (tiles.size() > 256)
            tiles.clear();
        const QSizeF size = rect.size();
        QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        // The image is made in device pixels, 40 by 40 for a 20-point tile at ratio 2; with the
        // ratio set, the drawing below can use points.
        image.setDevicePixelRatio(ratio);
        // A new QImage starts with undefined contents, which would show outside the rounded
        // corners.
        image.fill(Qt::transparent);
        QPainter tilePainter(&image);
        tilePainter.setRenderHint(QPainter::Antialiasing);
        tilePainter.setPen(Qt::NoPen);
        tilePainter.setBrush(fill);
        tilePainter.drawRoundedRect(QRectF(QPointF(0, 0), size), tile.cornerRadius, tile.cornerRadius);
        // A symbol of 10 points gets a side of 12, so in a 20-point tile it starts at 10 - 6 = 4.
        // Very small ones stop at 4: a size of 2 would otherwise give 2.4.
        const double side = std::max(4.0, tile.symbolPointSize * 1.2);
        const QImage symbol
            = ImageAssets::render(tileImage(tile.symbol), QSize(qRound(side), qRound(side)), ink, ratio);
        // If the symbol cannot be rendered, the bare coloured tile is kept and reused like any
        // other.
        if (!symbol.isNull()) {
            tilePainter.drawImage(
                QRectF(size.width() / 2 - side / 2, size.height() / 2 - side / 2, side, side), symbol);
        }
        // Ended before the image is stored, because copying a QImage that is still being painted
        // on makes a full copy instead of sharing its data.
        tilePainter.end();
        found = tiles.insert(key, image);
    }
    // Whole coordinates keep the finished picture from being blurred between pixels: a tile at
    // 10.4 is drawn at 10.
    painter.drawImage(QPointF(std::round(rect.left()), std::round(rect.top())), *found);
}

QFont font(const Theme& theme, double size, QFont::Weight weight, double tracking)
{
    QFont f = theme.typography.customFont(size, weight);
    // Zero leaves the design font's own spacing alone. Other values are added in pixels between
    // letters, and negative ones draw them closer.
    if (tracking != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return f;
}

} // namespace tarnwick::CalendarPainting
