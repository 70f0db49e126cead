/*
 * Combines the data of the schedule service and the app-group service into one State value and
 * announces it when it differs from the one held. Service signals, language changes and the minute
 * timer all lead to refresh(), which rebuilds the whole state through makeState() instead of
 * patching it. User actions run the other way: they open popups or pages through the view manager
 * or call the schedule service, and leave m_state to the next refresh.
 */
#include "TarnwickApp/Schedules/SchedulesViewModel.h"

#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Schedules/SchedulesPopups.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <algorithm>

namespace tarnwick {

SchedulesViewModel::SchedulesViewModel(ScheduleService& scheduleService, AppGroupService& appGroupService,
    ViewManager& viewManager, TimerFactory& timers, QObject* parent)
    : QObject(parent)
    , m_scheduleService(scheduleService)
    , m_appGroupService(appGroupService)
    , m_viewManager(viewManager)
    , m_minuteTimer(timers.makeTimer())
{
    connect(&m_scheduleService, &ScheduleService::schedulesChanged, this, &SchedulesViewModel::refresh);
    connect(&m_scheduleService, &ScheduleService::skippedChanged, this, &SchedulesViewModel::refresh);
    connect(&m_appGroupService, &AppGroupService::allGroupsChanged, this, &SchedulesViewModel::refresh);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
        &SchedulesViewModel::refresh);
    // Filled directly instead of through refresh(), so state() is complete after construction and
    // no signal is emitted.
    m_state = makeState();
    armMinuteTimer();
}

SchedulesViewModel::~SchedulesViewModel() = default;

// The wait is what is left of the current minute: at 56.5 seconds past it, 60000 - 56500 = 3500
// ms. Exactly on a minute it is the full 60000, not 0, so the timer does not fire again at once.
void SchedulesViewModel::armMinuteTimer()
{
    // Measured again at every start, so a late or early tick does not carry over into the next minute.
    const int untilNextMinute = int(60000 - m_scheduleService.clock().now().toMSecsSinceEpoch() % 60000);
    // Restarted from its own callback, which the timers allow (as a QTimer does); nothing runs after it.
    m_minuteTimer->start(untilNextMinute, [this] {
        // Refreshing comes first, so the next wait is measured after that work is done.
        refresh();
        armMinuteTimer();
    });
}

QList<SessionSchedule> SchedulesViewModel::schedules() const
{
    QList<SessionSchedule> sorted = m_scheduleService.schedules();
    // Schedules equal in both start minute and creation time keep the service's order, so rows do
    // not swap places between refreshes and cause needless state changes.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SessionSchedule& a, const SessionSchedule& b) {
        if (a.startMinute != b.startMinute)
            return a.startMinute < b.startMinute;
        return a.createdAt < b.createdAt;
    });
    return sorted;
}

std::optional<AppGroup> SchedulesViewModel::groupForSchedule(const SessionSchedule& schedule) const
{
    for (const AppGroup& group : m_appGroupService.groups()) {
        if (group.id == schedule.groupId)
            return group;
    }
    return std::nullopt;
}

std::optional<std::pair<SessionSchedule, QDateTime>> SchedulesViewModel::nextRun(const QDateTime& now) const
{
    return m_scheduleService.nextRun(now);
}

QString SchedulesViewModel::nextLineText(const QDateTime& now) const
{
    const auto next = nextRun(now);
    // A next run whose group no longer exists is worded like no next run at all, because the line
    // needs the group's name.
    const std::optional<AppGroup> group = next ? groupForSchedule(next->first) : std::nullopt;
    if (!group)
        return localized("Mac", "schedules.next.none", "No schedules are on.");
    const auto context = ScheduleTextContext::at(now, m_scheduleService.userCalendar());
    return localized("Mac", "schedules.next", "Next: %1, %2")
        .arg(PresetAppGroup::displayName(group->id, group->name),
            scheduleStartText(next->second, now, context));
}

SchedulesViewModel::State SchedulesViewModel::makeState() const
{
    State state;
    const QList<SessionSchedule> sorted = schedules();
    // The divider separates a row from the one below, so the last row has none. last() is only
    // reached inside the loop, where the list cannot be empty.
    for (const SessionSchedule& schedule : sorted)
        state.rows.append({ schedule, groupForSchedule(schedule), schedule.id != sorted.last().id });
    state.hasGroups = !m_appGroupService.groups().isEmpty();
    // Without schedules the line stays empty, which is different from the text for schedules that
    // are all switched off.
    if (!sorted.isEmpty())
        state.nextLine = nextLineText(m_scheduleService.clock().now());
    return state;
}

void SchedulesViewModel::refresh()
{
    State state = makeState();
    // Compares rows, groups and wording together, so a minute tick that alters none of them does
    // not make listeners redraw.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged(m_state);
}

void SchedulesViewModel::addSchedule()
{
    if (m_appGroupService.groups().isEmpty())
        makeAppGroupFirst();
    else
        newSchedule();
}

void SchedulesViewModel::newSchedule()
{
    m_viewManager.present(SchedulesPopups::editSchedule(std::nullopt), true);
}

void SchedulesViewModel::makeAppGroupFirst()
{
    m_viewManager.showPage(appGroupsPageId);
    showAppGroupEditor(m_viewManager, AppGroupEditorTarget::open(std::nullopt));
}

void SchedulesViewModel::edit(const SessionSchedule& schedule)
{
    m_viewManager.present(SchedulesPopups::editSchedule(schedule), true);
}

void SchedulesViewModel::setActive(bool isActive, const SessionSchedule& schedule)
{
    try {
        m_scheduleService.setActive(isActive, schedule.id);
    } catch (...) {
        // The exception is captured inside the handler, while it is still the current one. m_state
        // is left alone, so it goes on showing what the service last reported.
        m_viewManager.present(AppPopup::errorSheet(std::current_exception()), true);
    }
}

} // namespace tarnwick
