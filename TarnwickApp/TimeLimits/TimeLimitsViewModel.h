#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/TimeLimits/PendingTimeLimitChange.h"
#include "TarnwickApp/TimeLimits/TimeLimit.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

class AppGroupService;
class RepeatingTimer;
class TimeLimitService;
class TimerFactory;
class ViewManager;

// The one model of the Time limits page and of the time-limit lines of the tray window: each
// limit's status at the moment of the last refresh() (every 15 s on its own timer while a reader is shown,
// and on every change of the services; the per-second count is not followed), the texts that describe
// limits and their waiting changes, and the page's actions.
class TimeLimitsViewModel final : public QObject
{
    Q_OBJECT

public:
    // The state of one limit at one moment.
    struct Status
    {
        enum class Kind
        {
            counting,
            off,
            notToday,
            lifted,
            spent
        };
        Kind kind = Kind::off;
        double usedSeconds = 0; // counting only
        double allowanceSeconds = 0; // counting only

        static Status counting(double used, double allowance) { return { Kind::counting, used, allowance }; }
        static Status of(Kind kind) { return { kind, 0, 0 }; }

        // Rounded up: 61 s left are 2 minutes.
        qint64 minutesLeft() const;
        // Rounded down.
        qint64 minutesUsed() const;
        // Not limited to 1.
        double fractionUsed() const;

        bool operator==(const Status&) const = default;
    };

    struct Row
    {
        TimeLimit limit;
        std::optional<AppGroup> group;
        Status status;
        std::optional<PendingTimeLimitChange> pending;
        bool showsDivider = false;
        bool operator==(const Row&) const = default;
    };

    // One line of the tray window's block.
    struct TrayLine
    {
        QUuid limitId;
        QString text;
        bool operator==(const TrayLine&) const = default;
    };

    struct State
    {
        QList<Row> rows; // oldest limit first
        bool hasBlockModeGroups = false;
        QStringList unreadableBrowserNames; // sorted
        QList<TrayLine> trayLines;
        bool operator==(const State&) const = default;
    };

    // Turns a browser's identifier into the name the user knows; without one the identifier is shown.
    using BrowserNamer = std::function<std::optional<QString>(const QString& identifier)>;

    // How often the statuses are counted again while the service's state stays the same.
    static constexpr int refreshMs = 15000;

    // The timers pace the refresh; the time comes from the service's clock.
    TimeLimitsViewModel(TimeLimitService& timeLimitService, AppGroupService& appGroupService,
        ViewManager& viewManager, TimerFactory& timers, BrowserNamer browserName = {},
        QObject* parent = nullptr);
    ~TimeLimitsViewModel() override;

    const State& state() const { return m_state; }

    // A view says whether it is on screen. The statuses are counted again on the timer only while one is,
    // and at once when the first comes back; a reader that is destroyed counts as hidden.
    void setShown(const QObject* reader, bool shown);
    bool isRefreshing() const;

    Status status(const TimeLimit& limit, const QDateTime& date) const;
    bool hasBlockModeGroups() const;
    QStringList unreadableBrowserNames() const;
    // The tray window's line of a limit at `date`: counting and spent limits only.
    std::optional<QString> trayText(const TimeLimit& limit, const QDateTime& date) const;
    // The status line under a row's bar.
    static QString statusText(const Status& status, TimeLimitMode mode);

public Q_SLOTS:
    // Computes every status again at the present moment.
    void refresh();
    // The page's button: the editor for a new limit, or the app-group editor when no group can take one.
    void addLimit();
    void newLimit();
    void makeAppGroupFirst();
    void edit(const tarnwick::TimeLimit& limit);
    // A refusal is shown in the error sheet; the switch keeps the stored state.
    void setActive(bool isActive, const tarnwick::TimeLimit& limit);
    // Drops the limit's waiting change.
    void keepAsIs(const tarnwick::TimeLimit& limit);

Q_SIGNALS:
    void stateChanged(const tarnwick::TimeLimitsViewModel::State& state);

private:
    State makeState() const;

    TimeLimitService& m_timeLimitService;
    AppGroupService& m_appGroupService;
    ViewManager& m_viewManager;
    BrowserNamer m_browserName;
    std::unique_ptr<RepeatingTimer> m_refreshTimer;
    QSet<const QObject*> m_shownReaders;
    State m_state;
};

} // namespace tarnwick
