#pragma once

#include "Tarnwick_Mac/AppGroups/AppGroup.h"
#include "Tarnwick_Mac/Schedules/SessionSchedule.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <exception>
#include <optional>

namespace tarnwick {

class AppGroupService;
class ScheduleService;
class ViewManager;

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

    EditScheduleViewModel(std::optional<SessionSchedule> schedule, ScheduleService& scheduleService,
        AppGroupService& appGroupService, ViewManager& viewManager, QObject* parent = nullptr);

    const std::optional<SessionSchedule>& original() const { return m_original; }
    const std::optional<QUuid>& groupId() const { return m_groupId; }
    const QSet<qint64>& weekdays() const { return m_weekdays; }
    qint64 startMinute() const { return m_startMinute; }
    qint64 endMinute() const { return m_endMinute; }
    std::exception_ptr error() const { return m_error; }
    // The error's description, empty without one.
    QString errorText() const;

    void setGroupId(std::optional<QUuid> groupId);
    void setStartMinute(qint64 minute);
    void setEndMinute(qint64 minute);

    // The groups offered, in the service's order.
    QList<AppGroup> groupOptions() const;
    // No stored schedule has the payload's id.
    bool isNew() const;
    // The window's length: (end − start) mod 1440, 0 read as a whole day.
    qint64 durationMinutes() const;
    std::optional<SessionSchedule> draftSchedule() const;
    bool canSave() const;
    // The stored copy's next start after now, and whether it is skipped; none for a new or switched-off one.
    std::optional<Occurrence> nextOccurrence() const;
    // "Locks for …", or why the window is too short or too long.
    QString lengthText() const;
    // The next-start line, or empty without a next start.
    QString nextText() const;

public Q_SLOTS:
    void toggleWeekday(qint64 weekday);
    void save();
    void remove();
    void cancel();
    void toggleSkipNextOccurrence();

Q_SIGNALS:
    // Any field or what the services hold changed.
    void changed();

private:
    void close();

    std::optional<SessionSchedule> m_original;
    ScheduleService& m_scheduleService;
    AppGroupService& m_appGroupService;
    ViewManager& m_viewManager;
    std::optional<QUuid> m_groupId;
    QSet<qint64> m_weekdays;
    qint64 m_startMinute = 540;
    qint64 m_endMinute = 720;
    std::exception_ptr m_error;
    // Kept so that repeated reads of a new draft name the same schedule.
    QUuid m_newId = QUuid::createUuid();
};

} // namespace tarnwick
