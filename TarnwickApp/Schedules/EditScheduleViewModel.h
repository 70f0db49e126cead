#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Schedules/SessionSchedule.h"
#include "TarnwickApp/Shell/DraftEditor.h"
#include "TarnwickApp/Shell/PopupHandle.h"

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <exception>
#include <optional>

namespace tarnwick {

class AppGroupService;
class InstalledApps;
class ScheduleService;

// The schedule editor popup: drafts one schedule as a group, days and a window from a start to an end
// minute (an end at or before the start runs past midnight), saves or deletes it through the schedule
// service, and skips or restores the stored schedule's next start. A refusal stays in `error` and the
// popup stays open with the edits as they were.
class EditScheduleViewModel final : public QObject
{
    Q_OBJECT

public:
    struct Occurrence
    {
        QDateTime start;
        bool isSkipped = false;
        bool operator==(const Occurrence&) const = default;
    };

    struct State
    {
        // No stored schedule has the payload's id.
        bool isNew = true;
        // The groups offered, in the service's order.
        QList<AppGroup> groupOptions;
        std::optional<QUuid> groupId;
        QSet<qint64> weekdays;
        qint64 startMinute = 540;
        qint64 endMinute = 720;
        // "Locks for …", or why the window is too short or too long.
        QString lengthText;
        // The stored copy's next start after now, and whether it is skipped; none for a new or
        // switched-off one.
        std::optional<Occurrence> nextOccurrence;
        // The next-start line, or empty without a next start.
        QString nextText;
        std::exception_ptr error;
        // The error's description, empty without one.
        QString errorText;
        bool canSave = false;
        bool operator==(const State&) const = default;
    };

    EditScheduleViewModel(std::optional<SessionSchedule> schedule, ScheduleService& scheduleService,
        AppGroupService& appGroupService, PopupHandle popup, InstalledApps* installedApps = nullptr,
        QObject* parent = nullptr);

    const State& state() const { return m_editor.state(); }
    // The icon a group option shows for one of its apps.
    QIcon appIcon(const QString& bundleID) const;
    const std::optional<SessionSchedule>& original() const { return m_original; }
    // What Save would store; none without a group.
    std::optional<SessionSchedule> draftSchedule() const;

public Q_SLOTS:
    void setGroupId(std::optional<QUuid> groupId);
    void setStartMinute(qint64 minute);
    void setEndMinute(qint64 minute);
    void toggleWeekday(qint64 weekday);
    void save();
    void remove();
    void cancel();
    void toggleSkipNextOccurrence();

Q_SIGNALS:
    // The state changed: an edit, an error, or what the services hold.
    void stateChanged(const tarnwick::EditScheduleViewModel::State& state);

private:
    // The window's length: (end − start) mod 1440, 0 read as a whole day.
    static qint64 durationMinutes(qint64 startMinute, qint64 endMinute);
    // The draft fields of `state` with everything derived from them and the services worked out again.
    State derived(State state) const;
    std::optional<Occurrence> findNextOccurrence() const;
    void refresh();

    std::optional<SessionSchedule> m_original;
    ScheduleService& m_scheduleService;
    AppGroupService& m_appGroupService;
    InstalledApps* m_installedApps;
    // Kept so that repeated reads of a new draft name the same schedule.
    QUuid m_newId = QUuid::createUuid();
    DraftEditor<State> m_editor;
};

} // namespace tarnwick
