/*
 * Picks the icons or the lock that stand for an app group and paints them in a fixed square. The
 * constructor resolves everything once through appGroupPicture and the icon lookup, and paintEvent
 * then places the stored icons with iconFrames. The tile keeps no link to the group, so a changed
 * group needs a new tile.
 */
#include "TarnwickApp/Screens/Common/AppGroupIconTile.h"

#include "TarnwickApp/Screens/Common/AppIconView.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QPainter>
#include <QStringList>

namespace tarnwick {

AppGroupPicture appGroupPicture(const AppGroup& group)
{
    // The lock is filled in even when there are apps; the tile uses it only when the list is
    // empty. A group with fewer than four apps gives all it has.
    return { group.blockType == AppGroupBlockingType::allow ? ImageResources::Icons::appLockAllowMode
                                                            : ImageResources::Icons::appLock,
        group.apps.mid(0, AppGroupPicture::appsShown) };
}

AppGroupIconTile::AppGroupIconTile(const AppGroup& group, const IconProvider& iconFor, QWidget* parent)
    : QWidget(parent)
{
    const AppGroupPicture picture = appGroupPicture(group);
    m_lock = picture.lock;
    QStringList names;
    for (const GroupApp& app : picture.apps) {
        // Without a lookup the app still shows, as the generic application icon.
        m_icons.append(iconFor ? iconFor(app.bundleID) : QIcon());
        names.append(app.name);
    }
    setAccessibleName(names.join(QStringLiteral(", ")));
    setFixedSize(tileSize, tileSize);
    // Mouse events pass through to the widget beneath, so a tile inside a clickable row does not
    // swallow the click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QList<QRectF> AppGroupIconTile::iconFrames(qsizetype count)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return { QRectF(0, 0, tileSize, tileSize) };
    const double grid = 2 * gridIcon + gridGap;
    const double left = (tileSize - grid) / 2;
    // The grid is 2 * 17 + 2 = 36 wide, so it fills the tile. Two apps need one row of 17 and
    // start at y = 9.5; three or four use both rows from y = 0.
    const double rowsHeight = count > 2 ? grid : gridIcon;
    const double top = (tileSize - rowsHeight) / 2;
    QList<QRectF> frames;
    // Fills row by row: index 1 lands at x = 19 in the first row, index 2 at x = 0, y = 19. Counts
    // above four give four frames.
    for (qsizetype i = 0; i < std::min<qsizetype>(count, AppGroupPicture::appsShown); ++i) {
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
            ImageAssets::render(m_lock, QSize(int(side), int(side)),
                theme.colour(TARNWICK_COLOUR(ds.text.brand)), devicePixelRatioF()));
        return;
    }
    const QList<QRectF> frames = iconFrames(m_icons.size());
    // Each frame has an icon, because the constructor stores at most four and iconFrames returns
    // one frame per icon up to that limit.
    for (qsizetype i = 0; i < frames.size(); ++i)
        AppIconView::paintIcon(painter, m_icons.at(i), frames.at(i), devicePixelRatioF());
}

} // namespace tarnwick
