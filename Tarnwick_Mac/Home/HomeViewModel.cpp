/*
 * Builds the state of the home screen from the sessions model, the account and, once watch() has
 * supplied them, the network, schedule and app group sources. Every change signal leads to
 * refresh(), which computes a complete new state and publishes it only if it differs from the last
 * one. Clock ticks count only while the screen is shown. The user's actions are passed on to the
 * sessions model or the view manager.
 */
#include "Tarnwick_Mac/Home/HomeViewModel.h"

#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "Tarnwick_Mac/Account/AccountPopups.h"
#include "Tarnwick_Mac/Account/AuthService.h"
#include "Tarnwick_Mac/AppGroups/AppGroupEditorTarget.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/AppGroups/AppGroupsPage.h"
#include "Tarnwick_Mac/Calendar/FormattedDuration.h"
#include "Tarnwick_Mac/Home/HomeTexts.h"
#include "Tarnwick_Mac/Schedules/ScheduleService.h"
#include "Tarnwick_Mac/Schedules/ScheduleText.h"
#include "Tarnwick_Mac/Schedules/SchedulesPage.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {

// An empty calendar function is replaced by UserCalendar::current, so refresh() can call it
// without a check.
HomeViewModel::HomeViewModel(SessionsViewModel& sessions, AuthService& auth, ViewManager& viewManager,
    TickSource& ticks, bool accountsAvailable, std::function<UserCalendar()> calendar, QObject* parent)
    : QObject(parent)
    , m_sessions(sessions)
    , m_auth(auth)
    , m_viewManager(viewManager)
    , m_ticks(ticks)
    , m_accountsAvailable(accountsAvailable)
    , m_calendar(calendar ? std::move(calendar) : std::function<UserCalendar()>(&UserCalendar::current))
    , m_clock(ticks.subscribe())
{
    connect(&m_sessions, &SessionsViewModel::stateChanged, this, &HomeViewModel::refresh);
    connect(&m_auth, &AuthService::accountChanged, this, &HomeViewModel::refresh);
    connect(&m_ticks, &TickSource::ticked, this, [this] {
        // The sessions model usually ticks first and has refreshed this one already.
        if (m_clock->isShown() && m_state.runningNow != m_ticks.now())
            refresh();
    });
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &HomeViewModel::refresh);
    // Nobody can be connected to stateChanged yet; this makes the state complete for the first
    // reader.
    refresh();
}

HomeViewModel::~HomeViewModel() = default;

// Each source may be null, and its part of the state then stays at its default. Connections are
// added without dropping earlier ones, so call this once.
void HomeViewModel::watch(Sources sources)
{
    m_sources = sources;
    if (m_sources.network)
        connect(m_sources.network, &NetworkMonitor::connectivityChanged, this, &HomeViewModel::refresh);
    if (m_sources.schedules)
        connect(m_sources.schedules, &ScheduleService::schedulesChanged, this, &HomeViewModel::refresh);
    if (m_sources.groups)
        connect(m_sources.groups, &AppGroupService::allGroupsChanged, this, &HomeViewModel::refresh);
    refresh();
}

QString HomeViewModel::greeting(const QDateTime& at, const QString& name)
{
    // The hour is read in the zone that `at` carries, so the caller converts first. 05:00 to 11:59
    // is morning, 12:00 to 17:59 afternoon, and the rest evening, 04:59 included.
    const int hour = at.time().hour();
    const bool morning = hour >= 5 && hour < 12;
    const bool afternoon = hour >= 12 && hour < 18;
    if (name.isEmpty())
        return (morning     ? HomeTexts::morning
                : afternoon ? HomeTexts::afternoon
                            : HomeTexts::evening)
            .resolve();
    // The texts with a name are separate ones, so a translation can place the name where its
    // language needs it.
    const LocalizedText& named = morning ? HomeTexts::morningName
        : afternoon                      ? HomeTexts::afternoonName
                                         : HomeTexts::eveningName;
    return named.resolve().arg(name);
}

void HomeViewModel::setShown(bool shown)
{
    m_clock->setShown(shown);
    m_sessions.setRunningTimeShown(shown);
    // Ticks were ignored while the screen was hidden, so the state is brought up to date at once
    // instead of at the next tick.
    if (shown)
        refresh();
}

void HomeViewModel::presentSignIn()
{
    m_viewManager.present(AccountPopups::signIn(), true);
}

void HomeViewModel::presentStartSession()
{
    m_sessions.presentStartSession();
}

void HomeViewModel::newAppGroup()
{
    // Changing the page closes any open editor, so the page comes first.
    m_viewManager.showPage(appGroupsPageId);
    showAppGroupEditor(m_viewManager, AppGroupEditorTarget::open(std::nullopt));
}

void HomeViewModel::showSessionsPage()
{
    m_sessions.showSessionsPage();
}

void HomeViewModel::showNextSchedule()
{
    m_viewManager.showPage(schedulesPageId);
}

// The state is built from scratch each time, so a value whose condition no longer holds falls back
// to its default. One reading of the clock serves the whole pass, which keeps the greeting, the
// day and the schedule text in agreement.
void HomeViewModel::refresh()
{
    const QDateTime now = m_ticks.now();
    const SessionsViewModel::State& sessions = m_sessions.state();
    State next;
    const std::optional<Account>& account = m_auth.account();
    next.isSignedIn = m_auth.isSignedIn();
    // The guest card invites to sign in, so it needs both a signed-out user and a program in which
    // accounts are available.
    next.showsGuestCard = !next.isSignedIn && m_accountsAvailable;
    next.greeting = greeting(now.toTimeZone(m_calendar().timeZone), account ? account->username : QString());
    next.activeSession = sessions.activeSession;
    next.runningNow = sessions.runningNow;
    // Today's rows are the recent rows whose session id is also among the day's sessions. They
    // keep the order of the recent rows and stop at todayRowLimit.
    const QList<LockSession> today = m_sessions.sessionsOnDay(now);
    for (const SessionsViewModel::RecentRow& row : sessions.recentRows) {
        if (next.todayRows.size() == todayRowLimit)
            break;
        const bool isToday = std::any_of(
            today.begin(), today.end(), [&row](const LockSession& s) { return s.id == row.session.id; });
        if (!isToday)
            continue;
        next.todayRows.append(row);
        next.todayRows.last().showsDivider = true;
    }
    // Every row was given a divider above; the last one loses it. Three rows end up with on, on,
    // off.
    if (!next.todayRows.isEmpty())
        next.todayRows.last().showsDivider = false;
    // The total is asked for the whole day, so it also counts sessions that the row limit leaves
    // out.
    if (!today.isEmpty())
        next.todayTotal
            = HomeTexts::todayTotal.resolve().arg(formattedDuration(m_sessions.focusedMinutesOnDay(now)));
    // Without a network source the screen counts as online.
    next.isOffline = m_sources.network && !m_sources.network->isConnected();
    // The next schedule is shown only while no session is active, and it needs the groups as well
    // to name the one it will lock.
    if (!next.activeSession && m_sources.schedules && m_sources.groups) {
        if (const auto run = m_sources.schedules->nextRun(now)) {
            for (const AppGroup& group : m_sources.groups->groups()) {
                // If no group has the id of the run, the loop ends without a match and no next
                // schedule is shown.
                if (group.id != run->first.groupId)
                    continue;
                const auto context = ScheduleTextContext::at(now, m_calendar());
                next.nextSchedule = NextSchedule { PresetAppGroup::displayName(group.id, group.name),
                    scheduleStartText(run->second, now, context), run->second };
                break;
            }
        }
    }
    // Several signals can report the same change; comparing here keeps the view from being told
    // again about a state it already has.
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
