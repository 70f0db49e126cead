// The schedule screens in the gallery, with sample data.
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "TarnwickApp/Schedules/EditScheduleViewModel.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Schedules/SchedulesViewModel.h"
#include "TarnwickApp/Screens/Schedules/EditScheduleView.h"
#include "TarnwickApp/Screens/Schedules/SchedulesIds.h"
#include "TarnwickApp/Screens/Schedules/SchedulesPageView.h"
#include "TarnwickApp/Screens/Schedules/TimePillView.h"
#include "TarnwickCore/Uuid.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/StackView.h"

namespace tarnwick {
namespace {

using gallery::SampleWorld;
using gallery::WorldData;

// The sample behind most of the schedule pictures. Positions in the list matter: scheduleEditors()
// opens the schedule at index 0.
WorldData scheduleData()
{
    WorldData data;
    const AppGroup social = gallery::group(QStringLiteral("Social media"));
    const AppGroup games
        = gallery::group(QStringLiteral("Games, streaming and everything else that eats the evening away"),
            AppGroupBlockingType::block, 12, 0);
    // This group is left out of data.groups below, so the last schedule refers to a group that the
    // page cannot find.
    const AppGroup deleted = gallery::group(QStringLiteral("Gone"));
    data.groups = { social, games };
    // Days are numbered from Sunday as 1, so 2 to 6 are the weekdays. Times are minutes: the first
    // schedule starts at 780, which is 13:00, and runs 180 minutes to 16:00. The second starts at
    // 1320, 22:00, and its 600 minutes carry it past midnight to 08:00.
    data.schedules = { gallery::schedule(social, { 2, 3, 4, 5, 6 }, 780, 180, true, 0),
        gallery::schedule(games, { 1, 7 }, 1320, 600, true, 1),
        gallery::schedule(games, { 2, 4 }, 1140, 60, false, 2),
        gallery::schedule(deleted, { 3 }, 60, 30, true, 3) };
    return data;
}

// Builds the page over the given data. The callback receives the sample world made from it, and
// the holder becomes the parent of both the model and the page.
QWidget* schedulesPageOver(const WorldData& data)
{
    return gallery::screen(data, [](SampleWorld& world, QWidget* holder) {
        auto* model = new SchedulesViewModel(
            world.schedules, world.appGroups, world.viewManager, world.modelTimers, holder);
        return new SchedulesPageView(*model, holder);
    });
}

QWidget* schedulesPage(const GalleryContext&)
{
    return schedulesPageOver(scheduleData());
}

// The keyboard's focus on the second row, as the arrow keys leave it.
QWidget* schedulesPageFocused(const GalleryContext&)
{
    return gallery::screen(scheduleData(), [](SampleWorld& world, QWidget* holder) {
        auto* model = new SchedulesViewModel(
            world.schedules, world.appGroups, world.viewManager, world.modelTimers, holder);
        auto* page = new SchedulesPageView(*model, holder);
        // The rows are found by object name, so they must already exist when the page's
        // constructor returns.
        const auto rows = page->findChildren<QWidget*>(SchedulesIds::rowButton);
        // With fewer than two rows nothing is marked and the picture shows the page without focus.
        // The mark is a property on the row, not real keyboard focus.
        if (rows.size() > 1)
            rows[1]->setProperty("galleryFocus", true);
        return page;
    });
}

// Shows two empty pages side by side: on the left there is neither a group nor a schedule, on the
// right there is a group but still no schedule. Equal stretch gives them the same share of the
// width.
QWidget* schedulesPageEmpty(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    row->addWidget(schedulesPageOver({}), 1);
    WorldData withGroup;
    withGroup.groups = { gallery::group(QStringLiteral("Social media")) };
    row->addWidget(schedulesPageOver(withGroup), 1);
    return row;
}

// Opens the editor on a new schedule when the index is empty, otherwise on the schedule at that
// index. The two flags then bring the model into the wanted state before the view is made.
QWidget* scheduleEditor(const WorldData& data, std::optional<int> scheduleIndex, bool skip, bool fail)
{
    const auto make = [=](SampleWorld& world, QWidget* holder) -> QWidget* {
        std::optional<SessionSchedule> schedule;
        if (scheduleIndex)
            schedule = world.schedules.schedules().value(*scheduleIndex);
        auto* model = new EditScheduleViewModel(
            schedule, world.schedules, world.appGroups, world.viewManager, &world.installedApps, holder);
        if (skip)
            model->toggleSkipNextOccurrence();
        if (fail) {
            // Inside the weekday afternoons the social group is locked already.
            model->setStartMinute(840);
            // 840 to 900 is 14:00 to 15:00, which falls inside the first sample schedule's 13:00
            // to 16:00. Saving is what brings out the refusal, so it comes after both times are
            // set.
            model->setEndMinute(900);
            model->save();
        }
        return new PopupSheet(new EditScheduleView(*model));
    };
    return gallery::screen(data, make, 0);
}

// A new schedule next to an existing one whose next occurrence is skipped.
QWidget* scheduleEditors(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    row->addWidget(scheduleEditor(scheduleData(), std::nullopt, false, false));
    row->addWidget(scheduleEditor(scheduleData(), 0, true, false));
    return row;
}

// The first editor has tried to save a clashing time; the second has no groups to choose from.
QWidget* editorRefused(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    WorldData data = scheduleData();
    row->addWidget(scheduleEditor(data, std::nullopt, false, true));
    WorldData none;
    row->addWidget(scheduleEditor(none, std::nullopt, false, false));
    return row;
}

QWidget* timePills(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    for (bool twelve : { false, true }) {
        auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, column);
        // These are 00:00, 09:05 and 21:45: midnight, an hour and minute that are both below ten,
        // and an evening time that reads differently on a twelve-hour clock.
        for (qint64 minute : { 0, 545, 1305 }) {
            auto* pill = new TimePillView(QStringLiteral("Start time"), twelve, row);
            pill->setValue(minute);
            row->addWidget(pill);
        }
        row->addStretch();
        column->addWidget(row);
    }
    return column;
}

} // namespace

// Pictures added with an empty size leave it unset; the pages are given fixed sizes.
void registerSchedulesGallery(GalleryRegistry& registry)
{
    gallery::addWithSpanish(registry, QStringLiteral("schedules-page"), { 780, 900 }, schedulesPage);
    registry.add(
        { QStringLiteral("schedules-page-focused"), { 780, 560 }, schedulesPageFocused, std::nullopt });
    registry.add({ QStringLiteral("schedules-page-empty"), { 1100, 640 }, schedulesPageEmpty, std::nullopt });
    gallery::addWithSpanish(registry, QStringLiteral("schedule-editor"), {}, scheduleEditors);
    registry.add({ QStringLiteral("schedule-editor-refused"), {}, editorRefused, std::nullopt });
    registry.add({ QStringLiteral("schedule-time-pill"), { 420, 0 }, timePills, std::nullopt });
}

} // namespace tarnwick
