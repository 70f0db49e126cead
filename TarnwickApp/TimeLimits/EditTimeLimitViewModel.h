#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Shell/DraftEditor.h"
#include "TarnwickApp/Shell/PopupHandle.h"
#include "TarnwickApp/TimeLimits/TimeLimit.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <exception>
#include <optional>

namespace tarnwick {

class AppGroupService;
class InstalledApps;
class TimeLimitService;

// The time-limit editor popup: drafts one limit (group, daily and weekend amounts, days, mode), opens on
// the version waiting for tomorrow when there is one, says beforehand when part of a change will wait,
// and saves or deletes through the time-limit service. A refused save stays in `error`.
class EditTimeLimitViewModel final : public QObject
{
    Q_OBJECT

public:
    // How long a new limit may be changed freely.
    static constexpr qint64 graceSeconds = 900;

    struct State
    {
        bool isNew = true;
        // A new limit: the groups that can take one; a stored one: its own group alone (none when deleted).
        QList<AppGroup> groupOptions;
        std::optional<QUuid> groupId;
        qint64 minutes = 60;
        bool hasWeekendMinutes = false;
        qint64 weekendMinutes = 120;
        QSet<qint64> weekdays { 1, 2, 3, 4, 5, 6, 7 };
        TimeLimitMode mode = TimeLimitMode::soft;
        // The amounts both pickers offer: the fixed list plus the current values, ascending, and their
        // texts in the same order.
        QList<qint64> minuteOptions;
        QStringList minuteOptionTexts;
        // A stored limit that is on and older than 15 minutes: loosening parts of a change wait for
        // tomorrow.
        bool changesWaitForTomorrow = false;
        std::exception_ptr error;
        QString errorText;
        bool canSave = false;
        bool operator==(const State&) const = default;
    };

    EditTimeLimitViewModel(std::optional<TimeLimit> limit, TimeLimitService& timeLimitService,
        AppGroupService& appGroupService, PopupHandle popup, InstalledApps* installedApps = nullptr,
        QObject* parent = nullptr);

    const State& state() const { return m_editor.state(); }
    // The icon a group option shows for one of its apps.
    QIcon appIcon(const QString& bundleID) const;
    const std::optional<TimeLimit>& original() const { return m_original; }
    // What Save would store; none without a group.
    std::optional<TimeLimit> draftLimit() const;

    static const QList<qint64>& fixedMinuteOptions();

public Q_SLOTS:
    void setGroupId(std::optional<QUuid> groupId);
    void setMinutes(qint64 minutes);
    void setHasWeekendMinutes(bool has);
    void setWeekendMinutes(qint64 minutes);
    void setMode(tarnwick::TimeLimitMode mode);
    void toggleWeekday(qint64 weekday);
    void save();
    void remove();
    void cancel();
    // Works the state out again at the present moment.
    void refresh();

Q_SIGNALS:
    void stateChanged(const tarnwick::EditTimeLimitViewModel::State& state);

private:
    std::optional<TimeLimit> storedLimit() const;
    std::optional<TimeLimit> draftFrom(const State& state) const;
    State derived(State state) const;

    std::optional<TimeLimit> m_original;
    TimeLimitService& m_timeLimitService;
    AppGroupService& m_appGroupService;
    InstalledApps* m_installedApps;
    QUuid m_newId = QUuid::createUuid();
    DraftEditor<State> m_editor;
};

} // namespace tarnwick
