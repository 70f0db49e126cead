/*
 * Builds sample records, worlds and icons for the gallery's pictures, with the dates set here
 * worked out from one fixed moment. Schedules, limits and ended sessions take their group's id, so
 * a caller makes the group first, then gathers the records in a WorldData. That data is loaded
 * into a SampleWorld, and a screen wraps the world and one view built on it in a holder widget
 * that owns both. The icon makers pick a picture from an app's id alone and need no world.
 */
#include "GallerySamples.h"

#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <stdexcept>
#include <vector>

namespace tarnwick::gallery {

// Both entries keep the same `build`, which may therefore run once for each language and has to
// make a new widget every time.
void addWithSpanish(GalleryRegistry& registry, const QString& name, QSize size,
    std::function<QWidget*(const GalleryContext&)> build)
{
    registry.add({ name, size, build, std::nullopt });
    registry.add({ name + QStringLiteral("-es"), size, build, AppLanguage::esLatin });
}

// A constant in place of the system clock, so ages and dates in a picture do not change from run
// to run.
QDateTime now()
{
    return QDateTime(QDate(2027, 3, 3), QTime(10, 0), QTimeZone::utc());
}

SampleWorld* world(const WorldData& data, QObject* parent)
{
    auto* world = new SampleWorld(now(), parent);
    // Replaces the world's icon drawing, so sample ids that belong to no installed app still get a
    // picture.
    world->installedApps.drawIcon = tileIcon;
    world->frontmost.unreadable = data.unreadableBrowsers;
    world->exits.answer.remaining = data.exitsLeft;
    // Held as an exception pointer, so the error can be stored here without being thrown.
    if (data.exitsFail)
        world->exits.failure
            = std::make_exception_ptr(std::runtime_error("The backend could not be reached."));
    // Groups go in before the schedules and limits that refer to them by id.
    world->setGroups(data.groups);
    // With an empty list the call is skipped and the world keeps the sessions it started with.
    if (!data.sessions.isEmpty())
        world->setSessions(data.sessions);
    world->setSchedules(data.schedules);
    world->setLimits(data.limits);
    // One tick reads the browsers whose sites cannot be read.
    if (!data.unreadableBrowsers.isEmpty())
        world->timers.fireAll();
    return world;
}

QWidget* screen(const WorldData& data, const ScreenMaker& make, int margin)
{
    auto* holder = new QWidget;
    // The holder is the world's parent, and the layout makes the built view the holder's child
    // too, so deleting the holder frees them all.
    SampleWorld* sample = world(data, holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(make(*sample, holder));
    return holder;
}

// Apps and sites are numbered from 0, so two groups share their first entries; only the random id
// tells them apart. A count of zero leaves that list empty, and zero sites also turns website
// blocking off.
AppGroup group(const QString& name, AppGroupBlockingType type, int apps, int sites)
{
    AppGroup group;
    group.id = QUuid::createUuid();
    group.name = name;
    group.blockType = type;
    for (int i = 0; i < apps; ++i)
        group.apps.append({ QStringLiteral("org.example.app%1").arg(i), QStringLiteral("App %1").arg(i) });
    for (int i = 0; i < sites; ++i)
        group.websites.append(QStringLiteral("site%1.example").arg(i));
    group.blocksWebsites = sites > 0;
    group.createdAt = now().addDays(-30);
    group.updatedAt = group.createdAt;
    return group;
}

// `order` is added as seconds to a date ten days back: orders 0 and 1 are made one second apart,
// which is enough to sort them.
SessionSchedule schedule(
    const AppGroup& group, QSet<qint64> days, qint64 start, qint64 length, bool on, int order)
{
    SessionSchedule schedule;
    schedule.id = QUuid::createUuid();
    schedule.groupId = group.id;
    schedule.weekdays = std::move(days);
    schedule.startMinute = start;
    schedule.durationMinutes = length;
    schedule.isActive = on;
    schedule.createdAt = now().addDays(-10).addSecs(order);
    return schedule;
}

TimeLimit limit(
    const AppGroup& group, qint64 minutes, TimeLimitMode mode, int order, bool on, QSet<qint64> days)
{
    TimeLimit limit;
    limit.id = QUuid::createUuid();
    limit.groupId = group.id;
    limit.minutes = minutes;
    limit.weekdays = std::move(days);
    limit.mode = mode;
    limit.isActive = on;
    // Five days back against ten for schedules, so with small orders limits count as made later.
    limit.createdAt = now().addDays(-5).addSecs(order);
    return limit;
}

// Works backwards from the end: 2 hours ago after 45 minutes ends at 08:00 and starts at 07:15.
// Name, apps and sites are copied, so later changes to the group do not reach the session.
LockSession endedSession(const AppGroup& group, int hoursAgo, int minutes, LockSession::Outcome outcome)
{
    LockSession session;
    session.id = QUuid::createUuid();
    session.groupId = group.id;
    session.groupName = group.name;
    session.apps = group.apps;
    session.websites = group.websites;
    session.blocksWebsites = group.blocksWebsites;
    session.endTime = now().addSecs(-hoursAgo * 3600);
    session.startTime = session.endTime->addSecs(-minutes * 60);
    session.goalMinutes = minutes;
    session.outcome = outcome;
    session.historySynced = true;
    return session;
}

QIcon tileIcon(const QString& bundleID)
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
    // The hash uses Qt's default seed, so an id keeps its tile between runs. The remainder stays
    // below the list's size; different ids can share a tile.
    const auto& [image, colour] = looks.at(size_t(qHash(bundleID) % looks.size()));
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ThemePainting::roundedRect(QRectF(2, 2, 60, 60), 14), colour);
    // 14 on each side plus 36 fills the 64 pixel pixmap, which centres the pictogram on its tile.
    painter.drawImage(QRectF(14, 14, 36, 36), ImageAssets::render(image, QSize(36, 36), Qt::white));
    return QIcon(pixmap);
}

QIcon pictogramIcon(const QString& bundleID)
{
    static const ImageResource pictures[]
        = { ImageResources::Icons::Apps::appMessages, ImageResources::Icons::Apps::appMaps,
              ImageResources::Icons::Apps::appClock, ImageResources::Icons::Apps::appPhone,
              ImageResources::Icons::Apps::appHealth, ImageResources::Icons::Apps::appHome };
    // Chosen by hash as for the tiles, but from another list, so one id can show different
    // pictures in the two styles.
    const ImageResource& picture = pictures[qHash(bundleID) % std::size(pictures)];
    // Tinted from the light theme by name, whatever theme the picture itself is drawn in.
    return QIcon(QPixmap::fromImage(ImageAssets::render(
        picture, QSize(64, 64), Theme::light().colour(TARNWICK_COLOUR(ds.brand.indigo)))));
}

} // namespace tarnwick::gallery
