#pragma once

#include "GalleryRegistry.h"
#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Schedules/SessionSchedule.h"
#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/TimeLimits/TimeLimitsState.h"
#include "TarnwickApp/testing/SampleWorld.h"

#include <QIcon>
#include <QWidget>
#include <functional>

namespace tarnwick::gallery {

using fakes::SampleWorld;

// Adds the entry, and the same entry in Spanish under the name with "-es".
void addWithSpanish(GalleryRegistry& registry, const QString& name, QSize size,
    std::function<QWidget*(const GalleryContext&)> build);

// What a picture's world holds, at the gallery's fixed moment (Wednesday 3 March 2027, 10:00 UTC).
struct WorldData
{
    QList<AppGroup> groups;
    QList<SessionSchedule> schedules;
    TimeLimitsState limits;
    QSet<QString> unreadableBrowsers;
    // Ended sessions, for the recent list.
    QList<LockSession> sessions;
    int exitsLeft = 2;
    bool exitsFail = false;
};

QDateTime now();

// A sample world over `data` with every service loaded, owned by `parent`; its apps have tile icons.
SampleWorld* world(const WorldData& data, QObject* parent);

using ScreenMaker = std::function<QWidget*(SampleWorld& world, QWidget* holder)>;
// A widget that owns a new world over `data` and shows the screen `make` builds on it, `margin` points in
// from its edges.
QWidget* screen(const WorldData& data, const ScreenMaker& make, int margin = 16);

AppGroup group(const QString& name, AppGroupBlockingType type = AppGroupBlockingType::block, int apps = 3,
    int sites = 2);
// A schedule or limit of `group`; `order` sets which was made first.
SessionSchedule schedule(
    const AppGroup& group, QSet<qint64> days, qint64 start, qint64 length, bool on, int order);
TimeLimit limit(const AppGroup& group, qint64 minutes, TimeLimitMode mode, int order, bool on = true,
    QSet<qint64> days = { 1, 2, 3, 4, 5, 6, 7 });
// A session that ended `hoursAgo` hours before now after `minutes` minutes.
LockSession endedSession(const AppGroup& group, int hoursAgo, int minutes, LockSession::Outcome outcome);

// Sample app icons: the design module's pictograms on coloured tiles, and tinted pictograms alone.
QIcon tileIcon(const QString& bundleID);
QIcon pictogramIcon(const QString& bundleID);

} // namespace tarnwick::gallery
