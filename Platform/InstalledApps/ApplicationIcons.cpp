#include "Platform/InstalledApps/ApplicationIcons.h"

#include "Platform/DesktopEntries/DesktopEntryFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

namespace tarnwick::platform {

namespace {

constexpr int kProbeSize = 32;
// The share of the probe an icon must cover to count as drawn (one fortieth: a thin outline covers more).
constexpr int kMinimumCoverageShare = 40;
constexpr int kVisibleAlpha = 64;

// A window with a title bar, for desktops without an icon theme.
QIcon drawnGenericIcon()
{
    QIcon icon;
    for (const int size : { 16, 32, 64, 128 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal margin = size / 8.0;
        const QRectF frame(margin, margin * 1.5, size - 2 * margin, size - 3 * margin);
        painter.setPen(QPen(QColor(0x55, 0x5b, 0x66), qMax(1.0, size / 32.0)));
        painter.setBrush(QColor(0xf2, 0xf3, 0xf5));
        painter.drawRoundedRect(frame, size / 16.0, size / 16.0);
        painter.fillRect(
            QRectF(frame.left(), frame.top(), frame.width(), frame.height() / 4.0), QColor(0x55, 0x5b, 0x66));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

ApplicationIcons::ApplicationIcons(QStringList folders)
    : m_folders(std::move(folders))
{ }

QIcon ApplicationIcons::icon(const QString& id)
{
    if (const auto cached = m_cache.constFind(id); cached != m_cache.constEnd())
        return *cached;
    QIcon found;
    if (const QString path = findDesktopEntryFile(id, m_folders); !path.isEmpty()) {
        // Hidden and NoDisplay entries still name the icon of a program that may be running.
        if (const auto entry = readDesktopEntry(path))
            found = fromIconValue(entry->string(QStringLiteral("Icon")).value_or(QString()));
    }
    if (!draws(found))
        found = genericIcon();
    m_cache.insert(id, found);
    return found;
}

QIcon ApplicationIcons::fromIconValue(const QString& value)
{
    if (value.isEmpty())
        return {};
    if (QDir::isAbsolutePath(value)) {
        if (QFileInfo(value).isFile() && QImageReader(value).canRead())
            return QIcon(value);
        return {};
    }
    if (QIcon::hasThemeIcon(value))
        return QIcon::fromTheme(value);
    for (const auto suffix : { QLatin1String(".png"), QLatin1String(".svg"), QLatin1String(".xpm") }) {
        if (value.endsWith(suffix)) {
            const QString name = value.chopped(suffix.size());
            if (QIcon::hasThemeIcon(name))
                return QIcon::fromTheme(name);
        }
    }
    return {};
}

bool ApplicationIcons::draws(const QIcon& icon)
{
    if (icon.isNull())
        return false;
    // A theme can name an icon whose file no image plugin reads, one that is all transparent, or an SVG
    // made of text, which Qt's SVG renderer draws as a few stray dots while the application's font is
    // sized in pixels (XTerm's): the icon is not null, yet nothing a user could see would show.
    const QImage image = icon.pixmap(QSize(kProbeSize, kProbeSize)).toImage();
    if (image.isNull())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int needed = argb.width() * argb.height() / kMinimumCoverageShare;
    int covered = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) >= kVisibleAlpha && ++covered >= needed)
                return true;
        }
    }
    return false;
}

QIcon ApplicationIcons::genericIcon()
{
    static const QIcon icon = [] {
        const QString name = QStringLiteral("application-x-executable");
        const QIcon themed = QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
        return draws(themed) ? themed : drawnGenericIcon();
    }();
    return icon;
}

} // namespace tarnwick::platform
