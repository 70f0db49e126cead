#pragma once

#include "Tarnwick_Mac/AppGroups/AppGroup.h"
#include "Tarnwick_Mac/Schedules/SessionSchedule.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <utility>

namespace tarnwick {

class AppGroupService;
class ScheduleService;
class ViewManager;

// The model of the Schedules page (and of Home's next-schedule row): the schedules in start order with
// their groups, whether there is any group to lock, and the line that says when the next one starts.
// The line is worded at the moment of the last refresh(), which the page calls every minute.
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

    SchedulesViewModel(ScheduleService& scheduleService, AppGroupService& appGroupService,
        ViewManager& viewManager, QObject* parent = nullptr);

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

    ScheduleService& m_scheduleService;
    AppGroupService& m_appGroupService;
    ViewManager& m_viewManager;
    State m_state;
};

} // namespace tarnwick
