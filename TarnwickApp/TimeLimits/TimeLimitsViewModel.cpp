/*
 * Turns the data of the time-limit and app-group services into one state value for the screens
 * that show limits. Service and language signals lead to refresh, which rebuilds the state and
 * announces it only when it differs. Readers report through setShown whether they are visible, and
 * a timer repeats refresh while at least one is. User actions go the other way, to the service,
 * whose stateChanged leads back to refresh, or to the view manager as popups and pages.
 */
#include "TarnwickApp/TimeLimits/TimeLimitsViewModel.h"

#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/TimeLimits/TimeLimitDayRules.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/TimeLimits/TimeLimitTexts.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPopups.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Localization.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {

qint64 TimeLimitsViewModel::Status::minutesLeft() const
{
    // Rounds up and stops at zero: 3600 s allowed with 3541 s used leaves 59 s, shown as 1 minute,
    // so 0 means that nothing is left.
    return qint64(std::ceil(std::max(0.0, allowanceSeconds - usedSeconds) / 60.0));
}

qint64 TimeLimitsViewModel::Status::minutesUsed() const
{
    // Rounds down to complement minutesLeft: with 3600 s allowed and 90 s used, 1 minute used and
    // 59 left still add up to 60.
    return qint64(std::floor(std::max(0.0, usedSeconds) / 60.0));
}

double TimeLimitsViewModel::Status::fractionUsed() const
{
    // A zero allowance gives 0 instead of a division by zero. The result isn't capped: 90 s used
    // of 60 s gives 1.5.
    return allowanceSeconds > 0 ? usedSeconds / allowanceSeconds : 0.0;
}

TimeLimitsViewModel::TimeLimitsViewModel(TimeLimitService& timeLimitService, AppGroupService& appGroupService,
    ViewManager& viewManager, TimerFactory& timers, BrowserNamer browserName, QObject* parent)
    : QObject(parent)
    , m_timeLimitService(timeLimitService)
    , m_appGroupService(appGroupService)
    , m_viewManager(viewManager)
    , m_browserName(std::move(browserName))
    , m_refreshTimer(timers.makeTimer())
{
    // The service's usageChanged is not connected here, so newly counted seconds reach the state
    // through the timer or along with one of these signals.
    connect(&m_timeLimitService, &TimeLimitService::stateChanged, this, &TimeLimitsViewModel::refresh);
    connect(&m_timeLimitService, &TimeLimitService::unreadableBrowsersChanged, this,
        &TimeLimitsViewModel::refresh);
    connect(&m_appGroupService, &AppGroupService::allGroupsChanged, this, &TimeLimitsViewModel::refresh);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
        &TimeLimitsViewModel::refresh);
    // Set directly and not through refresh, so construction emits no stateChanged.
    m_state = makeState();
}

TimeLimitsViewModel::~TimeLimitsViewModel() = default;

void TimeLimitsViewModel::setShown(const QObject* reader, bool shown)
{
    // Noted before the set changes, so that only the first reader to arrive and the last to leave
    // touch the timer.
    const bool wasRefreshing = !m_shownReaders.isEmpty();
    if (shown && !m_shownReaders.contains(reader)) {
        m_shownReaders.insert(reader);
        // Removes a reader that is destroyed while still shown; otherwise its entry would stay in
        // the set and keep the timer running. The contains check above stops a repeated report
        // from connecting twice.
        connect(reader, &QObject::destroyed, this, [this, reader] { setShown(reader, false); });
    } else if (!shown && m_shownReaders.remove(reader)) {
        // Without this, each round of showing and hiding would leave one more handler on the
        // reader.
        disconnect(reader, &QObject::destroyed, this, nullptr);
    }
    // True when emptiness hasn't changed. For a second reader joining, the set is not empty and
    // wasRefreshing is true, so false equals false and the timer is left alone.
    if (m_shownReaders.isEmpty() == !wasRefreshing)
        return;
    if (m_shownReaders.isEmpty()) {
        m_refreshTimer->stop();
        return;
    }
    // The minutes left move on while nothing is stored, so the statuses are counted again on a schedule;
    // what was counted before the readers went away is stale by now.
    refresh();
    m_refreshTimer->start(refreshMs, [this] { refresh(); });
}

bool TimeLimitsViewModel::isRefreshing() const
{
    return m_refreshTimer->isActive();
}

TimeLimitsViewModel::Status TimeLimitsViewModel::status(const TimeLimit& limit, const QDateTime& date) const
{
    const UserCalendar calendar = m_timeLimitService.userCalendar();
    const QList<TimeLimitDay>& days = m_timeLimitService.state().days;
    // The order of these checks decides the answer, as the first match wins: a limit that is used
    // up but lifted by an emergency exit reads as lifted, and one that is switched off reads as
    // off on any weekday.
    if (!limit.isActive)
        return Status::of(Status::Kind::off);
    if (!limit.countsOn(calendarWeekday(date, calendar)))
        return Status::of(Status::Kind::notToday);
    if (exitUsedOnDay(days, limit.id, date, calendar))
        return Status::of(Status::Kind::lifted);
    if (m_timeLimitService.isSpent(limit, date))
        return Status::of(Status::Kind::spent);
    // A missing allowance is taken as 0, for which minutesLeft and fractionUsed both give 0.
    return Status::counting(m_timeLimitService.usedSeconds(limit, date),
        allowanceSeconds(days, limit, date, calendar).value_or(0.0));
}

bool TimeLimitsViewModel::hasBlockModeGroups() const
{
    const QList<AppGroup> groups = m_appGroupService.selectableGroups();
    return std::any_of(groups.cbegin(), groups.cend(),
        [](const AppGroup& group) { return group.blockType == AppGroupBlockingType::block; });
}

QStringList TimeLimitsViewModel::unreadableBrowserNames() const
{
    QStringList names;
    for (const QString& identifier : m_timeLimitService.unreadableBrowsers()) {
        // The namer may be empty, and calling an empty std::function throws. Without a name the
        // identifier itself is listed.
        std::optional<QString> name = m_browserName ? m_browserName(identifier) : std::nullopt;
        names.append(name ? name->remove(QStringLiteral(".app")) : identifier);
    }
    // A QSet has no defined order. Sorting makes equal sets give equal lists; otherwise refresh
    // could announce a change when there is none.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<QString> TimeLimitsViewModel::trayText(const TimeLimit& limit, const QDateTime& date) const
{
    const QString group = timeLimitGroupName(m_timeLimitService.appGroupForLimit(limit));
    const Status current = status(limit, date);
    // Only counting and spent limits get a line; for the other kinds the result is null and
    // makeState adds nothing to the tray.
    if (current.kind == Status::Kind::counting)
        return localized("Mac", "timeLimits.menuBar.left", "%1 \u00B7 %2 left today")
            .arg(group, formattedDuration(int(current.minutesLeft())));
    if (current.kind == Status::Kind::spent)
        return localized("Mac", "timeLimits.menuBar.spent", "%1 \u00B7 Time's up today").arg(group);
    return std::nullopt;
}

QString TimeLimitsViewModel::statusText(const Status& status, TimeLimitMode mode)
{
    switch (status.kind) {
    case Status::Kind::counting:
        return localized("Mac", "timeLimits.status.counting", "%1 left today \u00B7 %2 used")
            .arg(formattedDuration(int(status.minutesLeft())), formattedDuration(int(status.minutesUsed())));
    case Status::Kind::spent:
        return mode == TimeLimitMode::strict
            ? localized("Mac", "timeLimits.status.spent.strict", "Time's up. It opens again tomorrow.")
            : localized("Mac", "timeLimits.status.spent.soft", "Time's up. 5 more minutes at a time.");
    case Status::Kind::lifted:
        return localized("Mac", "timeLimits.status.lifted", "Lifted for today with an emergency exit");
    case Status::Kind::notToday:
        return localized("Mac", "timeLimits.status.notToday", "Not on today");
    // Leaves the switch for the return below, so there is a text on every path.
    case Status::Kind::off:
        break;
    }
    return localized("Mac", "timeLimits.status.off", "Off");
}

TimeLimitsViewModel::State TimeLimitsViewModel::makeState() const
{
    // One moment serves all rows and tray lines, so a single state can't mix two days around
    // midnight.
    const QDateTime now = m_timeLimitService.clock().now();
    State state;
    const QList<TimeLimit> limits = m_timeLimitService.sortedLimits();
    for (const TimeLimit& limit : limits) {
        // The last value is false only for the final row. Reading last() is valid because the loop
        // body doesn't run for an empty list.
        state.rows.append({ limit, m_timeLimitService.appGroupForLimit(limit), status(limit, now),
            m_timeLimitService.state().pendingChange(limit.id), limit.id != limits.last().id });
        if (const auto text = trayText(limit, now))
            state.trayLines.append({ limit.id, *text });
    }
    state.hasBlockModeGroups = hasBlockModeGroups();
    state.unreadableBrowserNames = unreadableBrowserNames();
    return state;
}

void TimeLimitsViewModel::refresh()
{
    State state = makeState();
    if (state == m_state)
        return;
    // Replaced before the signal, so a slot that leads back into refresh compares against the new
    // state and doesn't announce it again.
    m_state = std::move(state);
    Q_EMIT stateChanged(m_state);
}

void TimeLimitsViewModel::addLimit()
{
    // Looks at the block type only, so groups that already have a limit count too. Without a
    // block-mode group the user is sent to create one first.
    if (hasBlockModeGroups())
        newLimit();
    else
        makeAppGroupFirst();
}

void TimeLimitsViewModel::newLimit()
{
    m_viewManager.present(TimeLimitsPopups::editTimeLimit(std::nullopt), true);
}

void TimeLimitsViewModel::makeAppGroupFirst()
{
    m_viewManager.showPage(appGroupsPageId);
    showAppGroupEditor(m_viewManager, AppGroupEditorTarget::open(std::nullopt));
}

void TimeLimitsViewModel::edit(const TimeLimit& limit)
{
    m_viewManager.present(TimeLimitsPopups::editTimeLimit(limit), true);
}

void TimeLimitsViewModel::setActive(bool isActive, const TimeLimit& limit)
{
    try {
        // Throws when the limit no longer exists or can't be saved; the error is shown in a sheet
        // and goes no further. The returned flag can be dropped because a change waiting for
        // tomorrow appears in the limit's row.
        m_timeLimitService.setActive(isActive, limit.id);
    } catch (...) {
        m_viewManager.present(AppPopup::errorSheet(std::current_exception()), true);
    }
}

void TimeLimitsViewModel::keepAsIs(const TimeLimit& limit)
{
    // Needs no refresh here: when the waiting change is dropped, the service's stateChanged
    // rebuilds the rows.
    m_timeLimitService.cancelPendingChange(limit.id);
}

} // namespace tarnwick
