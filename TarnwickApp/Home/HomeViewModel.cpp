/*
 * Gathers the sessions, the account, the clock and several optional sources into one State value
 * for the Home page. The signals it connects to lead to refresh(), which builds a new State from
 * scratch and announces it only if it differs from the last. The optional sources stay null until
 * watch() is called, and the parts that depend on them are left out until then. User actions do
 * not edit the State; they are handed to the view manager or to the other view models. The static
 * helpers take the time as an argument and read no members.
 */
#include "TarnwickApp/Home/HomeViewModel.h"

#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Calendar/CalendarDayTarget.h"
#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Home/HomeTexts.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/FriendsPage.h"
#include "TarnwickApp/Social/FriendsViewModel.h"
#include "TarnwickApp/Social/LockersPage.h"
#include "TarnwickApp/Social/LockersViewModel.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickSocial/LockerService.h"

namespace tarnwick {

// An empty `calendar` falls back to UserCalendar::current, which is called anew on each refresh
// instead of being stored once. The refresh at the end runs before watch() and before anyone can
// be connected to stateChanged, so the first State has to be read through state().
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
    // Ticks are ignored while the page is hidden; setShown(true) makes up for them with a refresh
    // of its own.
    connect(&m_ticks, &TickSource::ticked, this, [this] {
        // The sessions model usually ticks first and has refreshed this one already.
        if (m_clock->isShown() && m_state.runningNow != m_ticks.now())
            refresh();
    });
    // The State stores texts already resolved, such as the greeting and the total, so they must be
    // built again in the new language.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &HomeViewModel::refresh);
    refresh();
}

HomeViewModel::~HomeViewModel() = default;

void HomeViewModel::watch(Sources sources)
{
    // A later call replaces the sources rather than adding a second connection to each.
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    // The pointers are borrowed: later refreshes read through them, so each source must outlive
    // this model or be replaced by another call.
    m_sources = sources;
    const auto follow = [this](const auto* source, auto signal) {
        if (source)
            m_sourceConnections.push_back(connect(source, signal, this, &HomeViewModel::refresh));
    };
    follow(m_sources.network, &NetworkMonitor::connectivityChanged);
    follow(m_sources.schedules, &ScheduleService::schedulesChanged);
    follow(m_sources.groups, &AppGroupService::allGroupsChanged);
    follow(m_sources.friends, &FriendsViewModel::stateChanged);
    follow(m_sources.lockers, &LockersViewModel::stateChanged);
    // A locker fetched in full tells who of it is in a session.
    follow(m_sources.lockerService, &LockerService::lockersChanged);
    refresh();
}

QString HomeViewModel::greeting(const QDateTime& at, const QString& name)
{
    // Hours 5 to 11 are morning, 12 to 17 afternoon and the rest evening, so 04:59 still gives the
    // evening greeting and 05:00 the morning one.
    const int hour = at.time().hour();
    const bool morning = hour >= 5 && hour < 12;
    const bool afternoon = hour >= 12 && hour < 18;
    if (name.isEmpty())
        return (morning     ? HomeTexts::morning
                : afternoon ? HomeTexts::afternoon
                            : HomeTexts::evening)
            .resolve();
    const LocalizedText& named = morning ? HomeTexts::morningName
        : afternoon                      ? HomeTexts::afternoonName
                                         : HomeTexts::eveningName;
    return named.resolve().arg(name);
}

bool HomeViewModel::isLive(const std::optional<SocialSessionEntry>& entry, const QDateTime& now)
{
    // An entry can still be marked active after its goal has passed. Testing the goal against
    // `now` ends it on time without waiting for new data.
    return entry && entry->active() && !entry->active()->isGoalReached(now);
}

std::vector<Friend> HomeViewModel::orderedFriends(std::vector<Friend> friends, const QDateTime& now)
{
    // Both sides are judged at the same `now`, which keeps the order consistent during the sort.
    // With Cy in a live session and bo and Ada not, the result is Cy, Ada, bo.
    const auto comesFirst = [&now](const Friend& a, const Friend& b) {
        const bool aLive = isLive(a.latestSession(), now);
        const bool bLive = isLive(b.latestSession(), now);
        if (aLive != bLive)
            return aLive;
        return QString::localeAwareCompare(a.username.toCaseFolded(), b.username.toCaseFolded()) < 0;
    };
    // Names that differ only in case compare as equal; a stable sort keeps them in the order
    // given, so they do not swap places between refreshes.
    std::stable_sort(friends.begin(), friends.end(), comesFirst);
    return friends;
}

int HomeViewModel::pendingJoinRequests(const std::vector<LockerSummary>& lockers)
{
    int count = 0;
    for (const LockerSummary& locker : lockers) {
        // A missing count adds zero. Administered lockers with 3 requests and no count, plus
        // another's locker with 4, give 3.
        if (locker.isSelfAdmin)
            count += locker.inviteCount.value_or(0);
    }
    return count;
}

std::optional<int> HomeViewModel::membersInSession(const std::optional<Locker>& locker, const QDateTime& now)
{
    // Nothing means unknown, which differs from the 0 returned for a locker whose members are all
    // idle.
    if (!locker)
        return std::nullopt;
    return int(std::count_if(locker->members.begin(), locker->members.end(),
        [&now](const LockerMember& member) { return isLive(member.latestSession(), now); }));
}

void HomeViewModel::setShown(bool shown)
{
    m_clock->setShown(shown);
    m_sessions.setRunningTimeShown(shown);
    // Comes last so that it reads the sessions after they were told that the running time is
    // shown.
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
    // Uses the run in the current State, so the day opened matches the one on the page; without a
    // next run nothing happens.
    if (m_state.nextSchedule)
        openCalendarOnDay(m_viewManager, m_state.nextSchedule->at);
}

void HomeViewModel::presentAddFriend()
{
    if (m_sources.friends)
        m_sources.friends->presentAddFriend();
}

void HomeViewModel::presentJoinLocker()
{
    if (m_sources.lockers)
        m_sources.lockers->presentJoinLocker();
}

void HomeViewModel::showFriendsPage()
{
    m_viewManager.showPage(friendsPageId);
}

void HomeViewModel::showFriend(const Friend& friendRecord)
{
    // Changing the page clears the open friend, so the page comes first.
    m_viewManager.showPage(friendsPageId);
    // Without a friends source the page still changes, but no friend is opened.
    if (m_sources.friends)
        m_sources.friends->showFriend(friendRecord);
}

void HomeViewModel::showLockersPage()
{
    m_viewManager.showPage(lockersPageId);
}

void HomeViewModel::showLocker(const QUuid& id)
{
    m_viewManager.showPage(lockersPageId);
    if (m_sources.lockers)
        m_sources.lockers->showLocker(id);
}

void HomeViewModel::refresh()
{
    // Read once, so that every part of this State is worked out for the same instant.
    const QDateTime now = m_ticks.now();
    const SessionsViewModel::State& sessions = m_sessions.state();
    State next;
    const std::optional<Account>& account = m_auth.account();
    next.isSignedIn = m_auth.isSignedIn();
    next.showsGuestCard = !next.isSignedIn && m_accountsAvailable;
    // greeting() takes the hour as written, so the time is first moved to the user's zone: 10:30
    // UTC is 12:30 at UTC+2 and gives the afternoon greeting.
    next.greeting = greeting(now.toTimeZone(m_calendar().timeZone), account ? account->username : QString());
    next.activeSession = sessions.activeSession;
    next.runningNow = sessions.runningNow;
    const QList<LockSession> today = m_sessions.sessionsOnDay(now);
    // Filtering the recent rows keeps their order and stops at the limit. The total below comes
    // from the whole day, so with seven sessions today it can cover more than the five rows shown.
    for (const SessionsViewModel::RecentRow& row : sessions.recentRows) {
        if (next.todayRows.size() == todayRowLimit)
            break;
        const bool isToday = std::any_of(
            today.begin(), today.end(), [&row](const LockSession& s) { return s.id == row.session.id; });
        if (!isToday)
            continue;
        next.todayRows.append(row);
        // The copied flag belongs to the row's place in the recent list, so it is set afresh here
        // and cleared on the last row after the loop.
        next.todayRows.last().showsDivider = true;
    }
    if (!next.todayRows.isEmpty())
        next.todayRows.last().showsDivider = false;
    if (!today.isEmpty())
        next.todayTotal
            = HomeTexts::todayTotal.resolve().arg(formattedDuration(m_sessions.focusedMinutesOnDay(now)));
    // Without a network source the page counts as online.
    next.isOffline = m_sources.network && !m_sources.network->isConnected();
    if (!next.activeSession && m_sources.schedules && m_sources.groups) {
        if (const auto run = m_sources.schedules->nextRun(now)) {
            // The run names its group only by id. If no group has that id, no next schedule is
            // shown.
            for (const AppGroup& group : m_sources.groups->groups()) {
                if (group.id != run->first.groupId)
                    continue;
                const auto context = ScheduleTextContext::at(now, m_calendar());
                next.nextSchedule = NextSchedule { PresetAppGroup::displayName(group.id, group.name),
                    scheduleStartText(run->second, now, context), run->second };
                break;
            }
        }
    }
    // Both sources are required, so the block below can use them unchecked.
    next.showsSocial = next.isSignedIn && m_accountsAvailable && m_sources.friends && m_sources.lockers;
    if (next.showsSocial) {
        const FriendsViewModel::State& friends = m_sources.friends->state();
        next.friends = orderedFriends(friends.friends, now);
        next.friendRequests = int(friends.requests.size());
        const std::vector<LockerSummary>& lockers = m_sources.lockers->state().lockers;
        next.pendingJoinRequests = pendingJoinRequests(lockers);
        for (const LockerSummary& summary : lockers) {
            next.lockers.push_back({ summary,
                m_sources.lockerService
                    ? membersInSession(m_sources.lockerService->findLocker(summary.id), now)
                    : std::nullopt });
        }
    }
    // Skips the signal when nothing visible changed, as several sources may report the same event.
    if (next == m_state)
        return;
    // Stored before the signal, so a slot that calls state() already sees the new value.
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
