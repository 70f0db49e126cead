#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Schedules/SessionSchedule.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace tarnwick {

class AppGroupService;
class RepeatingTimer;
class ScheduleService;
class TimerFactory;
class ViewManager;

// The model of the Schedules page (and of Home's next-schedule row): the schedules in start order with
// their groups, whether there is any group to lock, and the line that says when the next one starts.
// The line is worded at the moment of the last refresh(), which runs at the start of every minute of
// the service's clock and on every change of the services.
class SchedulesViewModel final : public QObject
{
    Q_OBJECT

public:
    struct Row
    {
        SessionSchedule schedule;
        std::optional<AppGroup> group; // none when the group was deleted
        bool showsDivider = false;
        bool operator==(const Row&) const = default;
    };

    struct State
    {
        QList<Row> rows;
        bool hasGroups = false;
        // "Next: …" or "No schedules are on."; shown only while there are schedules.
        QString nextLine;
        bool operator==(const State&) const = default;
    };

    // The timers pace the minute refresh; the time comes from the service's clock.
    SchedulesViewModel(ScheduleService& scheduleService, AppGroupService& appGroupService,
        ViewManager& viewManager, TimerFactory& timers, QObject* parent = nullptr);
    ~SchedulesViewModel() override;

    const State& state() const { return m_state; }

    // The service's schedules by start minute, then creation time (stable).
    QList<SessionSchedule> schedules() const;
    std::optional<AppGroup> groupForSchedule(const SessionSchedule& schedule) const;
    std::optional<std::pair<SessionSchedule, QDateTime>> nextRun(const QDateTime& now) const;
    // The next-schedule line at `now`.
    QString nextLineText(const QDateTime& now) const;

public Q_SLOTS:
    // Words the next-schedule line again at the present moment.
    void refresh();
    // The page's button: the editor for a new schedule, or the app-group editor when there is no group.
    void addSchedule();
    void newSchedule();
    void makeAppGroupFirst();
    void edit(const tarnwick::SessionSchedule& schedule);
    // Switches a schedule; a refusal is shown in the error sheet and the switch keeps the stored state.
    void setActive(bool isActive, const tarnwick::SessionSchedule& schedule);

Q_SIGNALS:
    void stateChanged(const tarnwick::SchedulesViewModel::State& state);

private:
    State makeState() const;
    // Starts the timer for the next minute's start.
    void armMinuteTimer();

    ScheduleService& m_scheduleService;
    AppGroupService& m_appGroupService;
    ViewManager& m_viewManager;
    std::unique_ptr<RepeatingTimer> m_minuteTimer;
    State m_state;
};

} // namespace tarnwick
