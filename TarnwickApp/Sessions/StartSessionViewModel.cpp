/*
 * Turns the choices of the start-session popup into a running session. Setters and group changes
 * copy the state, alter one field and hand the copy to `update`, which recomputes `canStart`,
 * stores the result and signals only on a real difference. `start` passes the chosen group and the
 * always-allowed group to the session service; an exception lands in the state, while success
 * closes the popup, shows the sessions page and, for a timed session, begins the permission offer.
 * Closing the popup may destroy the model, so whatever follows it works from locals, not members.
 */
#include "TarnwickApp/Sessions/StartSessionViewModel.h"

#include "Platform/InstalledApps/ApplicationIcons.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Sessions/SessionNotifier.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/AppPage.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/AppGroupRules.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/DetailedError.h"

#include <QStringView>

namespace tarnwick {
namespace {

// Waits out the pause before the permission popup. Parented to the navigation state, so it goes
// with it; it deletes itself once it has fired.
class DelayedPresent final : public QObject
{
public:
    DelayedPresent(ViewManager& viewManager, TimerFactory& timers)
        : QObject(&viewManager)
        , m_timer(timers.makeTimer())
    {
        // The timer repeats, so the callback stops it first to present the popup once.
        // `deleteLater` leaves the object and its timer alive until this callback has returned.
        m_timer->start(StartSessionViewModel::notificationOfferDelayMs, [this, &viewManager] {
            m_timer->stop();
            viewManager.present(SessionsPopups::notificationAuth(), false);
            deleteLater();
        });
    }

private:
    std::unique_ptr<RepeatingTimer> m_timer;
};

} // namespace

StartSessionViewModel::StartSessionViewModel(SessionService& sessionService, SessionNotifier& notifier,
    AppGroupService& appGroupService, ViewManager& viewManager, TimerFactory& timers,
    InstalledApps* installedApps, QObject* parent)
    : QObject(parent)
    , m_sessionService(sessionService)
    , m_notifier(notifier)
    , m_appGroupService(appGroupService)
    , m_viewManager(viewManager)
    , m_timers(timers)
    , m_installedApps(installedApps)
{
    // The first state is filled in directly, not through `update`: nothing can be connected to
    // `stateChanged` yet. The first group offered is preselected; with no groups the selection
    // stays empty and `canStart` is false.
    m_state.groups = m_appGroupService.selectableGroups();
    if (!m_state.groups.isEmpty())
        m_state.selectedGroupId = m_state.groups.front().id;
    m_state.canStart = canStartWith(selectedGroup(), m_state.length, m_state.goalMinutes);
    connect(&m_appGroupService, &AppGroupService::allGroupsChanged, this, &StartSessionViewModel::refresh);
}

// Looks the id up in the held list and returns a copy. An id that is no longer in the list gives
// nothing, just as having no selection does.
std::optional<AppGroup> StartSessionViewModel::selectedGroup() const
{
    if (!m_state.selectedGroupId)
        return std::nullopt;
    for (const AppGroup& group : m_state.groups) {
        if (group.id == *m_state.selectedGroupId)
            return group;
    }
    return std::nullopt;
}

QString StartSessionViewModel::errorMessage() const
{
    if (!m_state.error)
        return {};
    return asAppDetailedError(m_state.error)->message();
}

QString StartSessionViewModel::startButtonText() const
{
    if (m_state.length == Length::untilUnlocked)
        return SessionTexts::startUntilUnlocked.resolve();
    return SessionTexts::startTimed.resolve().arg(formattedDuration(m_state.goalMinutes));
}

QIcon StartSessionViewModel::appIcon(const QString& bundleID) const
{
    if (m_installedApps)
        return m_installedApps->icon(bundleID);
    return platform::ApplicationIcons::genericIcon();
}

void StartSessionViewModel::selectGroup(const QUuid& groupId)
{
    // The id is stored without checking it against the list; one that matches no group simply
    // makes `canStart` false.
    State next = m_state;
    next.selectedGroupId = groupId;
    update(std::move(next));
}

void StartSessionViewModel::setLength(Length length)
{
    State next = m_state;
    next.length = length;
    update(std::move(next));
}

void StartSessionViewModel::setGoalMinutes(int minutes)
{
    State next = m_state;
    // Out-of-range values are pulled to the nearest limit, not refused: 10 becomes 15 and 2000
    // becomes 1380.
    next.goalMinutes = std::clamp(minutes, minimumGoalMinutes, maximumGoalMinutes);
    update(std::move(next));
}

void StartSessionViewModel::setStrict(bool strict)
{
    State next = m_state;
    next.isStrict = strict;
    update(std::move(next));
}

// Only a missing group is caught up front; any exception from the service counts as a refusal.
void StartSessionViewModel::start()
{
    const std::optional<AppGroup> group = selectedGroup();
    if (!group)
        return;
    const AppGroup alwaysAllowed = m_appGroupService.exceptionsGroup();
    const bool timed = m_state.length == Length::timed;
    // Without a goal the session runs until unlocked. Strict goes along only with a timed length:
    // if `isStrict` was left on and the length is then set to `untilUnlocked`, the service
    // receives false.
    const std::optional<int> goal = timed ? std::optional(m_state.goalMinutes) : std::nullopt;
    try {
        m_sessionService.start(*group, alwaysAllowed, goal, timed && m_state.isStrict, std::nullopt);
    } catch (...) {
        // Nothing has been closed at this point, so the model is still alive and can show the
        // error in the open popup.
        State next = m_state;
        next.error = std::current_exception();
        update(std::move(next));
        return;
    }
    // The popup and this model may go as soon as the popup closes: keep what is needed first.
    ViewManager& viewManager = m_viewManager;
    QPointer<SessionNotifier> notifier(&m_notifier);
    TimerFactory& timers = m_timers;
    // No member may be touched from here on; the permission offer is static and takes its own
    // arguments for the same reason.
    viewManager.dismissPopup();
    viewManager.showPage(sessionsPageId);
    if (timed)
        offerNotificationPermission(notifier, QPointer<ViewManager>(&viewManager), timers);
}

void StartSessionViewModel::close()
{
    m_viewManager.dismissPopup();
}

void StartSessionViewModel::createGroup()
{
    // Taken as a local because the dismissal below may destroy this model.
    ViewManager& viewManager = m_viewManager;
    viewManager.dismissPopup();
    // The page first: showing a page clears the editor target.
    viewManager.showPage(appGroupsPageId);
    // A fresh id, so the editor cannot hit an existing group.
    showAppGroupEditor(viewManager, AppGroupEditorTarget { QUuid::createUuid(), std::nullopt });
}

// Keeps the selected id even when its group has left the list: `canStart` then turns false, and no
// other group is selected in its place. Should the group return, the old selection matches again.
void StartSessionViewModel::refresh()
{
    State next = m_state;
    next.groups = m_appGroupService.selectableGroups();
    update(std::move(next));
}

void StartSessionViewModel::update(State state)
{
    // The group is searched in the incoming state. `selectedGroup` would read `m_state`, which
    // still holds the old list and selection.
    std::optional<AppGroup> group;
    if (state.selectedGroupId) {
        for (const AppGroup& candidate : state.groups) {
            if (candidate.id == *state.selectedGroupId)
                group = candidate;
        }
    }
    state.canStart = canStartWith(group, state.length, state.goalMinutes);
    // Compared after `canStart` is set, so a change in that flag alone still signals, for example
    // when the selected group was renamed or emptied.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

bool StartSessionViewModel::canStartWith(const std::optional<AppGroup>& group, Length length, int goalMinutes)
{
    if (!group)
        return false;
    if (!AppGroupRules::isValidNameLength(group->name))
        return false;
    if (!group->hasSomethingToBlock())
        return false;
    // The goal matters only for a timed session; both limits, 15 and 1380, are allowed.
    return length == Length::untilUnlocked
        || (goalMinutes >= minimumGoalMinutes && goalMinutes <= maximumGoalMinutes);
}

QCoro::Task<> StartSessionViewModel::offerNotificationPermission(
    QPointer<SessionNotifier> notifier, QPointer<ViewManager> viewManager, TimerFactory& timers)
{
    if (!notifier)
        co_return;
    // Either object may go during this wait. The guarded pointers are held by value in the
    // coroutine, so the view manager can be tested again before use.
    const bool needed = co_await notifier->needsAuthorization();
    if (!needed || !viewManager)
        co_return;
    // No pointer is kept: the view manager owns the object as its parent until it deletes itself.
    new DelayedPresent(*viewManager, timers);
}

} // namespace tarnwick
