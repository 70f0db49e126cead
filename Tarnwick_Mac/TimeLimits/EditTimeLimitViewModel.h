#pragma once

#include "Tarnwick_Mac/AppGroups/AppGroup.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimit.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <exception>
#include <optional>

namespace tarnwick {

class AppGroupService;
class TimeLimitService;
class ViewManager;

// The time-limit editor popup: drafts one limit (group, daily and weekend amounts, days, mode), opens on
// the version waiting for tomorrow when there is one, says beforehand when part of a change will wait,
// and saves or deletes through the time-limit service. A refused save stays in `error`.
class EditTimeLimitViewModel final : public QObject
{
    Q_OBJECT

public:
    // How long a new limit may be changed freely.
    static constexpr qint64 graceSeconds = 900;

    EditTimeLimitViewModel(std::optional<TimeLimit> limit, TimeLimitService& timeLimitService,
        AppGroupService& appGroupService, ViewManager& viewManager, QObject* parent = nullptr);

    const std::optional<TimeLimit>& original() const { return m_original; }
    const std::optional<QUuid>& groupId() const { return m_groupId; }
    qint64 minutes() const { return m_minutes; }
    bool hasWeekendMinutes() const { return m_hasWeekendMinutes; }
    qint64 weekendMinutes() const { return m_weekendMinutes; }
    const QSet<qint64>& weekdays() const { return m_weekdays; }
    TimeLimitMode mode() const { return m_mode; }
    std::exception_ptr error() const { return m_error; }
    QString errorText() const;

    void setGroupId(std::optional<QUuid> groupId);
    void setMinutes(qint64 minutes);
    void setHasWeekendMinutes(bool has);
    void setWeekendMinutes(qint64 minutes);
    void setMode(TimeLimitMode mode);

    bool isNew() const { return !m_original; }
    // A new limit: the groups that can take one; a stored one: its own group alone (none when deleted).
    QList<AppGroup> groupOptions() const;
    // The amounts both pickers offer: the fixed list plus the current values, ascending.
    QList<qint64> minuteOptions() const;
    // A stored limit that is on and older than 15 minutes: loosening parts of a change wait for tomorrow.
    bool changesWaitForTomorrow() const;
    std::optional<TimeLimit> storedLimit() const;
    std::optional<TimeLimit> draftLimit() const;
    bool canSave() const;

    static const QList<qint64>& fixedMinuteOptions();

public Q_SLOTS:
    void toggleWeekday(qint64 weekday);
    void save();
    void remove();
    void cancel();

Q_SIGNALS:
    void changed();

private:
    void close();

    std::optional<TimeLimit> m_original;
    TimeLimitService& m_timeLimitService;
    AppGroupService& m_appGroupService;
    ViewManager& m_viewManager;
    std::optional<QUuid> m_groupId;
    qint64 m_minutes = 60;
    bool m_hasWeekendMinutes = false;
    qint64 m_weekendMinutes = 120;
    QSet<qint64> m_weekdays { 1, 2, 3, 4, 5, 6, 7 };
    TimeLimitMode m_mode = TimeLimitMode::soft;
    std::exception_ptr m_error;
    QUuid m_newId = QUuid::createUuid();
};

} // namespace tarnwick
