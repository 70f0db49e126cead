/*
 * Draws a fixed-size picture for a list of app icons. iconFrames works out the geometry from the
 * count alone, and paintEvent draws icon i into frame i, or a centred lock when there are no
 * icons.
 */
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupIconTile.h"

#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "Tarnwick_Mac/Screens/Common/AppIconView.h"

#include <QPainter>

namespace tarnwick {

AppGroupIconTile::AppGroupIconTile(QList<QIcon> icons, QWidget* parent)
    : QWidget(parent)
    , m_icons(std::move(icons))
{
    setFixedSize(tileSize, tileSize);
    // Clicks pass through to the widget underneath, so the tile does not swallow them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QList<QRectF> AppGroupIconTile::iconFrames(qsizetype count)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return { QRectF(0, 0, tileSize, tileSize) };
    // The grid is 2 * 17 + 2 = 36, the full tile, so left is 0 and the columns start at 0 and 19.
    // Two apps fill a single row, centred with top at (36 - 17) / 2 = 9.5.
    const double grid = 2 * gridIcon + gridGap;
    const double left = (tileSize - grid) / 2;
    const double rowsHeight = count > 2 ? grid : gridIcon;
    const double top = (tileSize - rowsHeight) / 2;
    QList<QRectF> frames;
    for (qsizetype i = 0; i < std::min<qsizetype>(count, 4); ++i) {
        const double x = left + double(i % 2) * (gridIcon + gridGap);
        const double y = top + double(i / 2) * (gridIcon + gridGap);
        frames.append(QRectF(x, y, gridIcon, gridIcon));
    }
    return frames;
}

void AppGroupIconTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_icons.isEmpty()) {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        const double side = theme.iconSizeOf(&ThemeIconSizes::lg);
        const QRectF frame((width() - side) / 2, (height() - side) / 2, side, side);
        painter.drawImage(frame,
            ImageAssets::render(ImageResources::Icons::appLock, QSize(int(side), int(side)),
                theme.colour(TARNWICK_COLOUR(ds.text.tertiary)), devicePixelRatioF()));
        return;
    }
    // There are never more frames than icons, so the index stays in range for both lists.
    const QList<QRectF> frames = iconFrames(m_icons.size());
    for (qsizetype i = 0; i < frames.size(); ++i)
        AppIconView::paintIcon(painter, m_icons.at(i), frames.at(i), devicePixelRatioF());
}

} // namespace tarnwick
