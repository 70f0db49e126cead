// The schedule screens in the gallery, with sample data.
#include "GalleryRegistry.h"
#include "TarnwickCore/Uuid.h"
#include "TarnwickDesign/Components/StackView.h"
#include "Tarnwick_Mac/Schedules/EditScheduleViewModel.h"
#include "Tarnwick_Mac/Schedules/ScheduleService.h"
#include "Tarnwick_Mac/Schedules/SchedulesViewModel.h"
#include "Tarnwick_Mac/Screens/Schedules/EditScheduleView.h"
#include "Tarnwick_Mac/Screens/Schedules/SchedulesGallerySamples.h"
#include "Tarnwick_Mac/Screens/Schedules/SchedulesPageView.h"
#include "Tarnwick_Mac/Screens/Schedules/TimePillView.h"
#include "Tarnwick_Mac/Screens/Shell/PopupSheet.h"

#include <QVBoxLayout>

namespace tarnwick {
namespace {

using gallery::SampleWorld;

// Puts one builder in the gallery twice: under its plain name with no language set, and under the
// name plus "-es" in esLatin. "schedule-editor" thus also gives "schedule-editor-es".
void addSchedulesEntry(GalleryRegistry& registry, const QString& name, QSize size,
    std::function<QWidget*(const GalleryContext&)> build)
{
    registry.add({ name, size, build, std::nullopt });
    registry.add({ name + QStringLiteral("-es"), size, build, AppLanguage::esLatin });
}

// Start is a minute of the day, so 780 is 13:00, and a length of 180 ends it at 16:00. The order
// is added to the creation time as seconds, so samples made with different orders never tie.
SessionSchedule sampleSchedule(
    const AppGroup& group, QSet<qint64> days, qint64 start, qint64 length, bool on, int order)
{
    SessionSchedule schedule;
    schedule.id = QUuid::createUuid();
    schedule.groupId = group.id;
    schedule.weekdays = std::move(days);
    schedule.startMinute = start;
    schedule.durationMinutes = length;
    schedule.isActive = on;
    schedule.createdAt = SampleWorld::now().addDays(-10).addSecs(order);
    return schedule;
}

SampleWorld::Data scheduleData()
{
    // The days count from Sunday as 1, so 2 to 6 is Monday to Friday. The second schedule starts
    // at 22:00 and runs 600 minutes, past midnight to 08:00. The third is switched off.
    SampleWorld::Data data;
    const AppGroup social = SampleWorld::group(QStringLiteral("Social media"));
    const AppGroup games = SampleWorld::group(
        QStringLiteral("Games, streaming and everything else that eats the evening away"),
        AppGroupBlockingType::block, 12, 0);
    // Left out of the data's groups on purpose, so the fourth schedule points to a group id that
    // the world does not hold.
    const AppGroup deleted = SampleWorld::group(QStringLiteral("Gone"));
    data.groups = { social, games };
    data.schedules = { sampleSchedule(social, { 2, 3, 4, 5, 6 }, 780, 180, true, 0),
        sampleSchedule(games, { 1, 7 }, 1320, 600, true, 1),
        sampleSchedule(games, { 2, 4 }, 1140, 60, false, 2),
        sampleSchedule(deleted, { 3 }, 60, 30, true, 3) };
    return data;
}

QWidget* page(const SampleWorld::Data& data)
{
    // The holder is the parent of the world, the model and the view, so deleting the returned
    // widget frees the whole picture.
    auto* holder = new QWidget;
    auto* world = new SampleWorld(data, holder);
    auto* model
        = new SchedulesViewModel(world->schedules(), world->appGroups(), world->viewManager(), holder);
    auto* view = new SchedulesPageView(*model, holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(view);
    return holder;
}

QWidget* schedulesPage(const GalleryContext&)
{
    return page(scheduleData());
}

QWidget* schedulesPageEmpty(const GalleryContext&)
{
    // Two worlds side by side: the left has no app groups, the right has one group but no
    // schedules. The page words its empty row differently for each.
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    row->addWidget(page({}), 1);
    SampleWorld::Data withGroup;
    withGroup.groups = { SampleWorld::group(QStringLiteral("Social media")) };
    row->addWidget(page(withGroup), 1);
    return row;
}

QWidget* editor(const SampleWorld::Data& data, std::optional<int> scheduleIndex, bool skip, bool fail)
{
    auto* holder = new QWidget;
    auto* world = new SampleWorld(data, holder);
    std::optional<SessionSchedule> schedule;
    // The index counts in the service's loaded list. Without an index the model gets no schedule;
    // with one past the end, value() gives a default-made schedule.
    if (scheduleIndex)
        schedule = world->schedules().schedules().value(*scheduleIndex);
    auto* model = new EditScheduleViewModel(
        schedule, world->schedules(), world->appGroups(), world->viewManager(), holder);
    // This and the save below act on the model before the view exists, so the view is built over
    // the state they leave.
    if (skip)
        model->toggleSkipNextOccurrence();
    if (fail) {
        // Inside the weekday afternoons the social group is locked already.
        model->setStartMinute(840);
        // 840 to 900 is 14:00 to 15:00, within the 13:00 to 16:00 of the first sample schedule.
        model->setEndMinute(900);
        model->save();
    }
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopupSheet(new EditScheduleView(*model)));
    return holder;
}

QWidget* editors(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    row->addWidget(editor(scheduleData(), std::nullopt, false, false));
    row->addWidget(editor(scheduleData(), 0, true, false));
    return row;
}

QWidget* editorRefused(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    SampleWorld::Data data = scheduleData();
    row->addWidget(editor(data, std::nullopt, false, true));
    // The second editor has neither groups nor schedules to work with.
    SampleWorld::Data none;
    row->addWidget(editor(none, std::nullopt, false, false));
    return row;
}

QWidget* timePills(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    for (bool twelve : { false, true }) {
        auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, column);
        // Midnight, 09:05 and 21:45, drawn once with the flag off and once with it on.
        for (qint64 minute : { 0, 545, 1305 }) {
            auto* pill = new TimePillView(QStringLiteral("Start time"), twelve, row);
            pill->setValue(minute);
            row->addWidget(pill);
        }
        // Takes up the spare width, so the pills stay together at the left.
        row->addStretch();
        column->addWidget(row);
    }
    return column;
}

} // namespace

void registerSchedulesGallery(GalleryRegistry& registry)
{
    // Only the full page and the plain editors come in both languages; the other three entries are
    // registered once.
    addSchedulesEntry(registry, QStringLiteral("schedules-page"), { 780, 900 }, schedulesPage);
    registry.add({ QStringLiteral("schedules-page-empty"), { 1100, 640 }, schedulesPageEmpty, std::nullopt });
    addSchedulesEntry(registry, QStringLiteral("schedule-editor"), {}, editors);
    registry.add({ QStringLiteral("schedule-editor-refused"), {}, editorRefused, std::nullopt });
    registry.add({ QStringLiteral("schedule-time-pill"), { 420, 0 }, timePills, std::nullopt });
}

} // namespace tarnwick
