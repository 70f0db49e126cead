// The time-limit screens in the gallery, with sample data.
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "TarnwickApp/Screens/TimeLimits/EditTimeLimitView.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitEmergencyExitView.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitTrayRows.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsPageView.h"
#include "TarnwickApp/TimeLimits/EditTimeLimitViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitEmergencyExitViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/TimeLimits/TimeLimitsViewModel.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/StackView.h"

namespace tarnwick {
namespace {

using gallery::SampleWorld;
using gallery::WorldData;

// Each record carries the same fixed date, so the sample does not move with the real clock; the
// pending changes in limitData are dated one day later. Use is given in seconds but limits in
// minutes, so 3600 here equals a limit of 60.
TimeLimitDay used(const TimeLimit& limit, double seconds, bool exit = false)
{
    TimeLimitDay day;
    day.limitId = limit.id;
    day.day = QStringLiteral("2027-03-03");
    day.secondsUsed = seconds;
    day.exitUsed = exit;
    return day;
}

// Other functions read these lists by position: limitEditor and exitPopup pick limits by index,
// the failing save takes the first limit, and editorsEdge keeps groups 0 and 1. Reordering or
// inserting entries changes which case those screens show.
WorldData limitData()
{
    WorldData data;
    const AppGroup social = gallery::group(QStringLiteral("Social media"));
    const AppGroup games = gallery::group(QStringLiteral("Games"), AppGroupBlockingType::block, 4, 0);
    const AppGroup video
        = gallery::group(QStringLiteral("Video sites, streaming and every other way to lose an evening"));
    const AppGroup news = gallery::group(QStringLiteral("News"));
    const AppGroup shopping = gallery::group(QStringLiteral("Shopping"));
    const AppGroup gone = gallery::group(QStringLiteral("Gone"));
    // "Gone" is left out, so the last limit below points at a group the sample world is not given.
    data.groups = { social, games, video, news, shopping };

    TimeLimit counting = gallery::limit(social, 30, TimeLimitMode::soft, 0);
    counting.weekendMinutes = 90;
    const TimeLimit spent = gallery::limit(games, 60, TimeLimitMode::strict, 1);
    const TimeLimit lifted = gallery::limit(video, 45, TimeLimitMode::strict, 2);
    const TimeLimit notToday = gallery::limit(news, 20, TimeLimitMode::soft, 3, true, { 1, 7 });
    const TimeLimit off = gallery::limit(shopping, 15, TimeLimitMode::soft, 4, false);
    const TimeLimit missing = gallery::limit(gone, 120, TimeLimitMode::soft, 5);
    data.limits.limits = { counting, spent, lifted, notToday, off, missing };
    // Copied after weekendMinutes is set, so the pending version keeps the id and the 90 weekend
    // minutes and differs only in going from 30 to 60 minutes.
    TimeLimit loosened = counting;
    loosened.minutes = 60;
    data.limits.pending = { { counting.id, loosened, QStringLiteral("2027-03-04") },
        { missing.id, std::nullopt, QStringLiteral("2027-03-04") } };
    // 1230 seconds is 20.5 of 30 minutes, so 9.5 are left; 3600 is exactly 60 minutes; 2700 is
    // exactly 45, with the exit marked as used. The other three limits get no record.
    data.limits.days = { used(counting, 20 * 60 + 30), used(spent, 3600), used(lifted, 2700, true) };
    data.unreadableBrowsers = { QStringLiteral("vivaldi"), QStringLiteral("Arc") };
    return data;
}

// Shared by the filled and the empty pages, which differ only in their data. The model has to
// exist before the view that is built on it, and both receive the same holder.
QWidget* limitsPageOver(const WorldData& data)
{
    return gallery::screen(data, [](SampleWorld& world, QWidget* holder) {
        auto* model = new TimeLimitsViewModel(
            world.timeLimits, world.appGroups, world.viewManager, world.modelTimers, {}, holder);
        return new TimeLimitsPageView(*model, holder);
    });
}

QWidget* limitsPage(const GalleryContext&)
{
    return limitsPageOver(limitData());
}

// Two pages side by side, neither with a limit: the first world's only group is of the allow type,
// the second's is made without naming a type.
QWidget* limitsPageEmpty(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    WorldData allowOnly;
    allowOnly.groups = { gallery::group(QStringLiteral("Work"), AppGroupBlockingType::allow) };
    row->addWidget(limitsPageOver(allowOnly), 1);
    WorldData withGroup;
    withGroup.groups = { gallery::group(QStringLiteral("Social media")) };
    row->addWidget(limitsPageOver(withGroup), 1);
    return row;
}

// Without limitIndex the editor opens with no existing limit. An index past the end gives a
// default-constructed limit, not an empty optional. Setting fail needs data with at least one
// limit, because first() has no fallback for an empty list.
QWidget* limitEditor(const WorldData& data, std::optional<int> limitIndex, bool weekend, bool fail)
{
    const auto make = [=](SampleWorld& world, QWidget* holder) -> QWidget* {
        std::optional<TimeLimit> limit;
        if (limitIndex)
            limit = world.timeLimits.state().limits.value(*limitIndex);
        auto* model = new EditTimeLimitViewModel(
            limit, world.timeLimits, world.appGroups, world.viewManager, &world.installedApps, holder);
        if (weekend)
            model->setHasWeekendMinutes(true);
        if (fail) {
            // Another limit's group: the service refuses it.
            const TimeLimit other = world.timeLimits.state().limits.first();
            model->setGroupId(other.groupId);
            // Called before the view is created, so the view is built on a model that has already
            // been asked to save. Use it without limitIndex: index 0 would be editing this same
            // limit, not another one.
            model->save();
        }
        return new PopupSheet(new EditTimeLimitView(*model));
    };
    return gallery::screen(data, make, 0);
}

QWidget* limitEditors(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    row->addWidget(limitEditor(limitData(), std::nullopt, false, false));
    row->addWidget(limitEditor(limitData(), 0, true, false));
    return row;
}

QWidget* editorsEdge(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    WorldData full = limitData();
    // Only Social media and Games stay, and both already have a limit, so this world has no group
    // free for a new one.
    full.groups = { full.groups[0], full.groups[1] };
    row->addWidget(limitEditor(full, std::nullopt, false, false));
    row->addWidget(limitEditor(limitData(), std::nullopt, false, true));
    return row;
}

QWidget* exitPopup(int left, bool fails)
{
    WorldData data = limitData();
    data.exitsLeft = left;
    data.exitsFail = fails;
    return gallery::screen(
        data,
        [](SampleWorld& world, QWidget* holder) {
            // Position 1 in limitData is the strict Games limit, whose 60 minutes are used up.
            auto* model = new TimeLimitEmergencyExitViewModel(world.timeLimits.state().limits.value(1),
                world.timeLimits, world.viewManager, world.hub, holder);
            model->startLoad();
            return new PopupSheet(new TimeLimitEmergencyExitView(*model));
        },
        0);
}

QWidget* exits(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    row->addWidget(exitPopup(2, false));
    row->addWidget(exitPopup(0, false));
    row->addWidget(exitPopup(2, true));
    return row;
}

QWidget* trayRows(const GalleryContext&)
{
    return gallery::screen(
        limitData(),
        [](SampleWorld& world, QWidget* holder) {
            auto* model = new TimeLimitsViewModel(
                world.timeLimits, world.appGroups, world.viewManager, world.modelTimers, {}, holder);
            return new TimeLimitTrayRows(*model, holder);
        },
        12);
}

} // namespace

// The builders above have internal linkage, so the gallery can reach them only through these
// entries.
void registerTimeLimitsGallery(GalleryRegistry& registry)
{
    gallery::addWithSpanish(registry, QStringLiteral("time-limits-page"), { 780, 1250 }, limitsPage);
    registry.add({ QStringLiteral("time-limits-page-empty"), { 1100, 760 }, limitsPageEmpty, std::nullopt });
    gallery::addWithSpanish(registry, QStringLiteral("time-limit-editor"), {}, limitEditors);
    registry.add({ QStringLiteral("time-limit-editor-edge"), {}, editorsEdge, std::nullopt });
    gallery::addWithSpanish(registry, QStringLiteral("time-limit-emergency-exit"), {}, exits);
    registry.add({ QStringLiteral("time-limit-tray-rows"), { 300, 0 }, trayRows, std::nullopt });
}

} // namespace tarnwick
