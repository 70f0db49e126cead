/*
 * Answers the installed-apps interface from a list that the caller fills, and paints each icon
 * from the bundle ID alone. No bundle is ever read, so a lookup by URL finds nothing.
 */
#include "Tarnwick_Mac/Screens/AppGroups/GallerySampleApps.h"

#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QPainter>
#include <QPixmap>
#include <vector>

namespace tarnwick {

QCoro::Task<QList<GroupApp>> GallerySampleApps::scan()
{
    QList<GroupApp> listed = apps;
    co_return listed;
}

std::optional<GroupApp> GallerySampleApps::appFromBundle(const QUrl&)
{
    return std::nullopt;
}

QIcon GallerySampleApps::icon(const QString& bundleID)
{
    // Sample tiles, not theme surfaces: each app keeps its own colour in both themes.
    static const std::vector<std::pair<ImageResource, QColor>> looks {
        { ImageResources::Icons::Apps::appMessages, QColor(0x34, 0xc7, 0x59) },
        { ImageResources::Icons::Apps::appMaps, QColor(0x1e, 0x88, 0xe5) },
        { ImageResources::Icons::AppGroups::cinema, QColor(0xe5, 0x39, 0x35) },
        { ImageResources::Icons::Items::controller, QColor(0x7e, 0x57, 0xc2) },
        { ImageResources::Icons::Apps::appClock, QColor(0x42, 0x42, 0x42) },
        { ImageResources::Icons::Apps::appWallet, QColor(0xf5, 0x9e, 0x0b) },
    };
    // The hash picks one of the six looks, so an ID keeps its tile within a run: a hash of 20
    // gives 20 % 6 = 2, the cinema tile. Two IDs may share a look.
    const auto& [image, colour] = looks.at(size_t(qHash(bundleID) % looks.size()));
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tile leaves 2 pixels free on each side, and the 36-pixel pictogram is centred: 14 + 36 +
    // 14 = 64.
    painter.fillPath(ThemePainting::roundedRect(QRectF(2, 2, 60, 60), 14), colour);
    painter.drawImage(QRectF(14, 14, 36, 36), ImageAssets::render(image, QSize(36, 36), Qt::white));
    return QIcon(pixmap);
}

} // namespace tarnwick
