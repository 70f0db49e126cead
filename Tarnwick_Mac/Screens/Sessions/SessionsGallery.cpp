// The session screens in the gallery, over the real services with sample data behind them.
#include "GalleryRegistry.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "TarnwickAnalytics/AnalyticsContext.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/AnalyticsInstallStore.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "Tarnwick_Mac/AppGroups/AppGroupRepository.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/AppGroups/InstalledApps.h"
#include "Tarnwick_Mac/Screens/Sessions/EmergencyExitView.h"
#include "Tarnwick_Mac/Screens/Sessions/EndSessionConfirmView.h"
#include "Tarnwick_Mac/Screens/Sessions/MenuBarWindow.h"
#include "Tarnwick_Mac/Screens/Sessions/SessionEndedView.h"
#include "Tarnwick_Mac/Screens/Sessions/SessionsPageView.h"
#include "Tarnwick_Mac/Screens/Sessions/StartSessionView.h"
#include "Tarnwick_Mac/Screens/Shell/PopupSheet.h"
#include "Tarnwick_Mac/Sessions/EmergencyExitCounting.h"
#include "Tarnwick_Mac/Sessions/EmergencyExitViewModel.h"
#include "Tarnwick_Mac/Sessions/EndSessionConfirmViewModel.h"
#include "Tarnwick_Mac/Sessions/SessionError.h"
#include "Tarnwick_Mac/Sessions/SessionNotifier.h"
#include "Tarnwick_Mac/Sessions/SessionService.h"
#include "Tarnwick_Mac/Sessions/SessionsViewModel.h"
#include "Tarnwick_Mac/Sessions/StartSessionViewModel.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

#include <QTemporaryDir>

namespace tarnwick {
namespace {

using Outcome = LockSession::Outcome;

// As long as a group name may be (30 characters).
const QString kLongSessionName = QStringLiteral("Deep work on quarterly reports");

// What lies below the services, in memory and quiet.
class SampleSessions final : public SessionRepository
{
public:
    // The first stored session without an end time counts as the running one. The store does not
    // stop a second one from being saved, so the order of the list would decide between them.
    std::optional<LockSession> fetchActive() override
    {
        for (const LockSession& session : sessions) {
            if (!session.endTime)
                return session;
        }
        return std::nullopt;
    }
    // Running and discarded sessions are left out. The sort comes before the cut, so the limit
    // keeps the sessions that started last; a limit above the number found returns them all.
    QList<LockSession> fetchRecent(int limit) override
    {
        QList<LockSession> recent;
        for (const LockSession& session : sessions) {
            if (session.endTime && !session.isDiscarded)
                recent.append(session);
        }
        std::sort(recent.begin(), recent.end(),
            [](const LockSession& a, const LockSession& b) { return a.startTime > b.startTime; });
        return recent.mid(0, limit);
    }
    // Built on fetchRecent(), so it leaves out the same sessions and keeps the newest-first order.
    // The date is compared with the start time, among the newest 100.
    QList<LockSession> endedSince(const QDateTime& date) override
    {
        QList<LockSession> ended;
        for (const LockSession& session : fetchRecent(100)) {
            if (session.startTime >= date)
                ended.append(session);
        }
        return ended;
    }
    // Reports nothing as waiting for sync, whatever `historySynced` says in the stored sessions.
    QList<LockSession> fetchUnsynced() override { return {}; }
    // Replaces the session with the same id in place, or appends a new one. startSession() relies
    // on the replacement: it saves a changed copy of the running session and must not end up with
    // two.
    void save(const LockSession& session) override
    {
        for (LockSession& stored : sessions) {
            if (stored.id == session.id) {
                stored = session;
                return;
            }
        }
        sessions.append(session);
    }
    QList<LockSession> sessions;
};

// Accepts sessions without acting on them, so a sample session can run in the service while
// nothing is locked through this object.
class SampleBlocking final : public SessionEnforcing
{
public:
    void apply(const LockSession&) override { }
    void clear() override { }
};

// Sends no history anywhere. syncPending() still has to be a coroutine, and the bare co_return
// makes it one that finishes with no work.
class SampleSync final : public SessionHistorySyncing
{
public:
    void sync(const LockSession&) override { }
    QCoro::Task<> syncPending() override { co_return; }
};

// A count of emergency exits that a picture sets up through `left` and `offline`. emergencyExit()
// sets both before it creates the view.
class SampleExits final : public EmergencyExitCounting
{
public:
    QCoro::Task<int> remaining() override
    {
        // Checked before the count, so `left` does not matter while offline. The throw happens
        // inside a coroutine, so the error reaches the caller when it awaits the task.
        if (offline)
            throw NetworkError::offline();
        co_return left;
    }
    // The answer is worked out from `left`, which itself stays unchanged: with 3 left, each use
    // reports 2. Only an empty count is refused here; `offline` plays no part.
    QCoro::Task<EmergencyExitUse> use() override
    {
        if (left <= 0)
            throw SessionError::noEmergencyExitsLeft();
        co_return EmergencyExitUse { left - 1, false };
    }
    int left = 3;
    bool offline = false;
};

// Schedules no completion notice for a sample session, so there is nothing to cancel either.
class SampleCompletion final : public SessionCompletionNotifying
{
public:
    void scheduleCompletion(const LockSession&) override { }
    void cancel(const LockSession&) override { }
};

class SampleGroups final : public AppGroupRepository
{
public:
    QList<AppGroup> fetchAll() override { return groups; }
    // Removes the group with the same id and appends the new one, so a saved group moves to the
    // end of the list. SampleSessions::save() differs in that it keeps the position.
    void save(const AppGroup& group) override
    {
        groups.removeIf([&](const AppGroup& g) { return g.id == group.id; });
        groups.append(group);
    }
    void remove(const QUuid& id) override
    {
        groups.removeIf([&](const AppGroup& g) { return g.id == id; });
    }
    bool contains(const QUuid& id) override
    {
        return std::any_of(groups.begin(), groups.end(), [&](const AppGroup& g) { return g.id == id; });
    }
    QList<AppGroup> groups;
};

// App icons from the design module's pictures, so the pictures show icons without any installed app.
class SampleApps final : public InstalledApps
{
public:
    QCoro::Task<QList<GroupApp>> scan() override { co_return QList<GroupApp> {}; }
    std::optional<GroupApp> appFromBundle(const QUrl&) override { return std::nullopt; }
    // The hash of the bundle id picks the picture, so an app such as "chat" has the same icon
    // wherever it appears in a run. There are only six pictures, so two different ids may share
    // one.
    QIcon icon(const QString& bundleID) override
    {
        static const ImageResource pictures[]
            = { ImageResources::Icons::Apps::appMessages, ImageResources::Icons::Apps::appMaps,
                  ImageResources::Icons::Apps::appClock, ImageResources::Icons::Apps::appPhone,
                  ImageResources::Icons::Apps::appHealth, ImageResources::Icons::Apps::appHome };
        const ImageResource& picture = pictures[qHash(bundleID) % std::size(pictures)];
        // The colour comes from the light theme, whatever theme the surrounding picture is drawn
        // in.
        return QIcon(QPixmap::fromImage(ImageAssets::render(
            picture, QSize(64, 64), Theme::light().colour(TARNWICK_COLOUR(ds.brand.indigo)))));
    }
};

// Swallows requests and has none pending, but reports the permission as granted, so code that
// checks it takes the authorized path.
class SampleNotifications final : public platform::NotificationCenter
{
public:
    void add(const platform::NotificationRequest&) override { }
    QCoro::Task<QList<platform::PendingNotification>> pendingRequests() override
    {
        co_return QList<platform::PendingNotification> {};
    }
    void removePending(const QStringList&) override { }
    QCoro::Task<platform::NotificationAuthorization> authorizationStatus() override
    {
        co_return platform::NotificationAuthorization::authorized;
    }
};

// Remembers nothing: a value reads as unset even after setValue() was called for its key.
class SampleInstallStore final : public AnalyticsInstallStore
{
public:
    std::optional<QString> value(AnalyticsInstallKey) const override { return std::nullopt; }
    void setValue(const std::optional<QString>&, AnalyticsInstallKey) override { }
};

// The literals are read as Latin-1, so keep ids and names within that character set.
GroupApp app(const char* id, const char* name)
{
    return { QString::fromLatin1(id), QString::fromLatin1(name) };
}

// Makes a group with a fresh random id, which differs from run to run; startSession() therefore
// finds groups by name. Website blocking is on exactly when the list of websites is not empty.
AppGroup group(const QString& name, QList<GroupApp> apps, QStringList websites, int minute,
    AppGroupBlockingType type = AppGroupBlockingType::block)
{
    AppGroup g;
    g.id = QUuid::createUuid();
    g.name = name;
    g.blockType = type;
    g.apps = std::move(apps);
    g.websites = std::move(websites);
    g.blocksWebsites = !g.websites.isEmpty();
    // A fixed day, with the minute telling the groups apart: 1, 2 and 3 give 09:01, 09:02 and
    // 09:03 UTC. The minute must lie between 0 and 59, or QTime is invalid.
    g.createdAt = QDateTime(QDate(2027, 1, 2), QTime(9, minute), Qt::UTC);
    g.updatedAt = g.createdAt;
    return g;
}

// The services of a sample world, owned by the widget that shows them.
class SessionSampleWorld final : public QObject
{
public:
    SessionSampleWorld(const GalleryContext& context, QObject* owner)
        : QObject(owner)
        , clock(context.clock)
        , timers(context.timers)
        , hub({}, installStore, AppPlatform::desktopMac,
              { context.clock, systemInfo, {}, [] { return currentLanguage(); } })
        , settings(dir.filePath(QStringLiteral("settings.ini")))
        , sessionNotifier(notifications, settings, context.clock)
        , sessionService(sessionStore, hub, blocking, sync, exits, completion, context.clock, context.timers,
              [] {
                  // A fixed calendar, UTC with weeks from Monday, keeps day and week boundaries
                  // independent of the machine's settings. The page model below is given the same
                  // one, so both agree on what a day is.
                  return UserCalendar { QTimeZone::utc(), Qt::Monday };
              })
        , groupService(groupStore, hub, context.clock)
        , views(nullptr, context.timers)
        , ticks(context.clock, context.timers)
        , sessions(sessionService, views, ticks, &apps, nullptr, [] {
            return UserCalendar { QTimeZone::utc(), Qt::Monday };
        })
    {
        // The service was constructed over an empty store, so the groups go in first and load()
        // then reads them. Between them they cover a group with apps and websites, one with apps
        // only, under the longest name, and one with websites only.
        groupStore.groups = {
            group(QStringLiteral("Social"),
                { app("chat", "Chat"), app("photos", "Photos"), app("video", "Video"),
                    app("forum", "Forum") },
                { QStringLiteral("news.example"), QStringLiteral("videos.example") }, 1),
            group(kLongSessionName, { app("mail", "Mail") }, {}, 2),
            group(QStringLiteral("Games"), {}, { QStringLiteral("games.example") }, 3),
        };
        groupService.load();
    }

    // Ended sessions in the history, the newest first.
    void addHistory()
    {
        const QDateTime now = clock.now();
        // Each row gives the start in hours before now, the length in minutes, the outcome and the
        // group name. The row { 26, 90 } starts 26 hours ago and ends 24 and a half hours ago.
        const struct
        {
            int hoursAgo, minutes;
            Outcome outcome;
            const char* name;
        } past[] = { { 2, 45, Outcome::completed, "Social" }, { 5, 25, Outcome::endedEarly, "Games" },
            { 26, 90, Outcome::unlocked, "Deep work on quarterly reports" },
            { 50, 60, Outcome::emergency, "Social" } };
        for (const auto& p : past) {
            LockSession s;
            s.id = QUuid::createUuid();
            // A new random id, so a past session shares just its name with the sample group, not
            // its identity.
            s.groupId = QUuid::createUuid();
            s.groupName = QString::fromUtf8(p.name);
            s.startTime = now.addSecs(-p.hoursAgo * 3600);
            s.endTime = s.startTime.addSecs(p.minutes * 60);
            s.outcome = p.outcome;
            s.apps = { app("chat", "Chat"), app("video", "Video") };
            s.websites = { QStringLiteral("news.example") };
            s.historySynced = true;
            sessionStore.save(s);
        }
        // The sessions were saved straight into the store, past the service, so the service has to
        // read them again before the page model works out its ranking.
        sessionService.load();
        sessions.reloadTopBlocked();
    }

    // Starts a session some minutes ago on the group named `name`.
    void startSession(const QString& name, std::optional<int> goal, bool strict, int minutesAgo)
    {
        // A name that matches no group starts nothing. For a match the service starts the session
        // at the present moment, and the steps after that move its start into the past.
        for (const AppGroup& g : groupService.allGroups()) {
            if (g.name != name)
                continue;
            sessionService.start(g, groupService.exceptionsGroup(), goal, strict, std::nullopt);
            // The result is dereferenced directly, so start() must have left an active session.
            LockSession running = *sessionService.activeSession();
            // Works on a copy: 15 minutes ago becomes 900 seconds before now. Saving it replaces
            // the stored session by id, and load() makes the service take up the earlier start.
            // The callers keep this below the goal, such as 15 of 45 minutes, so that time
            // remains.
            running.startTime = clock.now().addSecs(-minutesAgo * 60);
            sessionStore.save(running);
            sessionService.load();
        }
    }

    // Members are constructed in this order, whatever the initializer list says, and destroyed in
    // reverse. Each one has to stand below what it is handed: the store and the sample
    // collaborators above the session service, and that service, the view manager and the ticks
    // above the page model. The clock and timers belong to the gallery context and must outlive
    // this world.
    const Clock& clock;
    TimerFactory& timers;
    QTemporaryDir dir;
    SampleInstallStore installStore;
    HostAnalyticsSystemInfo systemInfo;
    AnalyticsHub hub;
    SampleSessions sessionStore;
    SampleBlocking blocking;
    SampleSync sync;
    SampleExits exits;
    SampleCompletion completion;
    SampleGroups groupStore;
    SampleApps apps;
    Settings settings;
    SampleNotifications notifications;
    SessionNotifier sessionNotifier;
    SessionService sessionService;
    AppGroupService groupService;
    ViewManager views;
    TickSource ticks;
    SessionsViewModel sessions;
};

// Registers the same picture twice, once with no language set and once in Spanish with "-es" added
// to the name: "sessions-ended" also gives "sessions-ended-es".
void addSessionsEntry(GalleryRegistry& registry, const QString& name, QSize size,
    std::function<QWidget*(const GalleryContext&)> build)
{
    registry.add({ name, size, build, std::nullopt });
    registry.add({ name + QStringLiteral("-es"), size, build, AppLanguage::esLatin });
}

QWidget* startPopup(const GalleryContext& context, bool untilUnlocked, bool refused)
{
    // The world starts without an owner because the popup that will own it can be built only after
    // the world and the model exist.
    auto* world = new SessionSampleWorld(context, nullptr);
    // The refused picture needs a session that is already running, so this one is started before
    // the model is created: 5 minutes into a 30-minute goal.
    if (refused)
        world->startSession(QStringLiteral("Games"), 30, false, 5);
    auto* model = new StartSessionViewModel(world->sessionService, world->sessionNotifier,
        world->groupService, world->views, world->timers, &world->apps, world);
    if (untilUnlocked)
        model->setLength(StartSessionViewModel::Length::untilUnlocked);
    // Fills in the form and then tries to start while the session above is still running. This
    // happens before the view exists, so the view is built over a model that has already made its
    // attempt.
    if (refused) {
        model->setGoalMinutes(100);
        model->setStrict(true);
        model->start();
    }
    auto* holder = new PopupSheet(new StartSessionView(*model));
    // From here the popup owns the world, and the world owns the model, so deleting the popup
    // frees them all.
    world->setParent(holder);
    return holder;
}

QWidget* startPopupNoGroups(const GalleryContext& context)
{
    auto* world = new SessionSampleWorld(context, nullptr);
    // The constructor has already loaded the three sample groups, so emptying the store is not
    // enough; load() makes the service drop them too.
    world->groupStore.groups.clear();
    world->groupService.load();
    // Only the built-in Essentials is left, and it always locks something: hide it for the picture.
    auto* model = new StartSessionViewModel(world->sessionService, world->sessionNotifier,
        world->groupService, world->views, world->timers, &world->apps, world);
    AppGroup essentials;
    // The service's own copy of the preset is looked up by its fixed id, as remove() takes a whole
    // group.
    for (const AppGroup& g : world->groupService.allGroups()) {
        if (g.id == PresetAppGroup::essentials().id)
            essentials = g;
    }
    world->groupService.remove(essentials);
    auto* holder = new PopupSheet(new StartSessionView(*model));
    world->setParent(holder);
    return holder;
}

// Adds neither history nor a running session, so the page is shown over an empty session store.
QWidget* pageNoSession(const GalleryContext& context)
{
    auto* world = new SessionSampleWorld(context, nullptr);
    auto* page = new SessionsPageView(world->sessions);
    world->setParent(page);
    return page;
}

// The world gets its history and its session before the page is built over it. The session started
// 15 minutes ago, so a goal of 45 leaves 30 minutes; no goal makes it open-ended.
QWidget* pageRunning(const GalleryContext& context, std::optional<int> goal, bool strict, const QString& name)
{
    auto* world = new SessionSampleWorld(context, nullptr);
    world->addHistory();
    world->startSession(name, goal, strict, 15);
    auto* page = new SessionsPageView(world->sessions);
    world->setParent(page);
    return page;
}

QWidget* menuBar(const GalleryContext& context)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    // Four windows side by side: no session, an open-ended one, a timed one with the longest name,
    // and a strict one.
    const struct
    {
        bool running;
        std::optional<int> goal;
        bool strict;
        QString name;
    } kinds[] = { { false, std::nullopt, false, {} }, { true, std::nullopt, false, QStringLiteral("Social") },
        { true, 45, false, kLongSessionName }, { true, 60, true, QStringLiteral("Games") } };
    for (const auto& kind : kinds) {
        // Each window gets a world of its own, since a session service has one active session. The
        // row owns the worlds, so they last as long as the windows.
        auto* world = new SessionSampleWorld(context, row);
        if (kind.running)
            world->startSession(kind.name, kind.goal, kind.strict, 15);
        row->addWidget(new MenuBarWindow(world->sessions));
    }
    return row;
}

QWidget* endConfirm(const GalleryContext& context)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    // One session without a goal and one of 45 minutes, because the confirmation words its button
    // differently for an open-ended session.
    for (const std::optional<int> goal : { std::optional<int>(), std::optional<int>(45) }) {
        auto* world = new SessionSampleWorld(context, row);
        world->startSession(QStringLiteral("Social"), goal, false, 15);
        auto* model = new EndSessionConfirmViewModel(
            *world->sessionService.activeSession(), world->sessionService, world->views, world);
        row->addWidget(new PopupSheet(new EndSessionConfirmView(*model)));
    }
    return row;
}

QWidget* emergencyExit(const GalleryContext& context)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    // Three, none left, and a count that could not be read; each view reads it when it is shown.
    for (const int left : { 3, 0, -1 }) {
        auto* world = new SessionSampleWorld(context, row);
        world->startSession(QStringLiteral("Social"), 60, true, 15);
        // -1 stands for the unreadable count: it becomes 0 left with `offline` set, while 3 and 0
        // are taken as they are. Both values must be in place before the view is shown, as it
        // reads the count then.
        world->exits.left = std::max(left, 0);
        world->exits.offline = left < 0;
        auto* model = new EmergencyExitViewModel(
            *world->sessionService.activeSession(), world->sessionService, world->views, world->hub, world);
        row->addWidget(new PopupSheet(new EmergencyExitView(*model)));
    }
    return row;
}

QWidget* sessionEnded(const GalleryContext& context)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    // Both popups share this world, which supplies only the view manager. The sessions are made by
    // hand and passed to the views, without going through the service.
    auto* world = new SessionSampleWorld(context, row);
    LockSession done;
    done.groupName = kLongSessionName;
    // 135 minutes, so the picture shows a length of more than two hours: 2 hours 15 minutes.
    done.startTime = context.clock.now().addSecs(-135 * 60);
    done.endTime = context.clock.now();
    done.outcome = Outcome::completed;
    row->addWidget(new PopupSheet(new SessionEndedView(done, world->views)));
    // A copy of the finished session that keeps its end time, so moving the start to 3 minutes ago
    // makes it 3 minutes long. It is also marked as discarded, which the first one is not.
    LockSession brief = done;
    brief.groupName = QStringLiteral("Social");
    brief.startTime = context.clock.now().addSecs(-3 * 60);
    brief.outcome = Outcome::endedEarly;
    brief.isDiscarded = true;
    row->addWidget(new PopupSheet(new SessionEndedView(brief, world->views)));
    return row;
}

} // namespace

// Eight pictures go through addSessionsEntry() and come in two languages; four are added directly
// and come once, which makes 20 entries. The builders run later, with the gallery's context, and
// each call makes its own sample world.
void registerSessionsGallery(GalleryRegistry& registry)
{
    addSessionsEntry(registry, QStringLiteral("sessions-start-popup"), {},
        [](const GalleryContext& c) { return startPopup(c, false, false); });
    registry.add({ QStringLiteral("sessions-start-popup-until-unlocked"), {},
        [](const GalleryContext& c) { return startPopup(c, true, false); }, std::nullopt });
    registry.add({ QStringLiteral("sessions-start-popup-refused"), {},
        [](const GalleryContext& c) { return startPopup(c, false, true); }, std::nullopt });
    addSessionsEntry(registry, QStringLiteral("sessions-start-popup-no-groups"), {}, startPopupNoGroups);
    addSessionsEntry(registry, QStringLiteral("sessions-page-no-session"), { 760, 900 }, pageNoSession);
    addSessionsEntry(registry, QStringLiteral("sessions-page-timed"), { 760, 1100 },
        [](const GalleryContext& c) { return pageRunning(c, 45, false, QStringLiteral("Social")); });
    registry.add({ QStringLiteral("sessions-page-open-ended"), { 760, 480 },
        [](const GalleryContext& c) { return pageRunning(c, std::nullopt, false, kLongSessionName); },
        std::nullopt });
    registry.add({ QStringLiteral("sessions-page-strict"), { 760, 480 },
        [](const GalleryContext& c) { return pageRunning(c, 60, true, QStringLiteral("Games")); },
        std::nullopt });
    addSessionsEntry(registry, QStringLiteral("sessions-menu-bar"), {}, menuBar);
    addSessionsEntry(registry, QStringLiteral("sessions-end-confirm"), {}, endConfirm);
    addSessionsEntry(registry, QStringLiteral("sessions-emergency-exit"), {}, emergencyExit);
    addSessionsEntry(registry, QStringLiteral("sessions-ended"), {}, sessionEnded);
}

} // namespace tarnwick
