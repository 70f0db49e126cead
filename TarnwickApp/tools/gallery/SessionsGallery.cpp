// The session screens in the gallery, over the real services with sample data behind them.
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Screens/Sessions/EmergencyExitView.h"
#include "TarnwickApp/Screens/Sessions/EndSessionConfirmView.h"
#include "TarnwickApp/Screens/Sessions/SessionEndedView.h"
#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Screens/Sessions/SessionsPageView.h"
#include "TarnwickApp/Screens/Sessions/StartSessionView.h"
#include "TarnwickApp/Screens/Sessions/TrayWindow.h"
#include "TarnwickApp/Sessions/EmergencyExitViewModel.h"
#include "TarnwickApp/Sessions/EndSessionConfirmViewModel.h"
#include "TarnwickApp/Sessions/SessionNotifier.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickApp/Sessions/StartSessionViewModel.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/StackView.h"

namespace tarnwick {
namespace {

using Outcome = LockSession::Outcome;

// As long as a group name may be (30 characters).
const QString kLongSessionName = QStringLiteral("Deep work on quarterly reports");

// Both strings are read as Latin-1, so keep the sample ids and names to plain characters.
GroupApp app(const char* id, const char* name)
{
    return { QString::fromLatin1(id), QString::fromLatin1(name) };
}

// Makes a block group with a new random id on each call, which is why startSession() looks groups
// up by name. The minute gives each group a creation time of its own, such as 09:02 for 2, and
// must be from 0 to 59 to make a valid time.
AppGroup sessionGroup(const QString& name, QList<GroupApp> apps, QStringList websites, int minute,
    AppGroupBlockingType type = AppGroupBlockingType::block)
{
    AppGroup g;
    g.id = QUuid::createUuid();
    g.name = name;
    g.blockType = type;
    g.apps = std::move(apps);
    g.websites = std::move(websites);
    // Reads the list from the group, since the parameter has been moved from by now.
    g.blocksWebsites = !g.websites.isEmpty();
    g.createdAt = QDateTime(QDate(2027, 1, 2), QTime(9, minute), Qt::UTC);
    g.updatedAt = g.createdAt;
    return g;
}

// A sample world at the gallery clock's moment with three groups and three emergency exits, owned by
// `owner`; app icons are the design module's pictures, so no installed app is needed.
fakes::SampleWorld* sessionWorld(const GalleryContext& context, QObject* owner)
{
    auto* world = new fakes::SampleWorld(context.clock.now(), owner);
    world->installedApps.drawIcon = gallery::pictogramIcon;
    world->exits.answer.remaining = 3;
    // The three groups cover different contents: apps and websites, one app only, and one website
    // only. Their names are what the callers of startSession() pass, so renaming one here means
    // changing those calls too.
    world->setGroups({
        sessionGroup(QStringLiteral("Social"),
            { app("chat", "Chat"), app("photos", "Photos"), app("video", "Video"), app("forum", "Forum") },
            { QStringLiteral("news.example"), QStringLiteral("videos.example") }, 1),
        sessionGroup(kLongSessionName, { app("mail", "Mail") }, {}, 2),
        sessionGroup(QStringLiteral("Games"), {}, { QStringLiteral("games.example") }, 3),
    });
    return world;
}

// The model is a child of the world, so it lives as long as the world does. The callers tie the
// world to the page or row that shows the model.
SessionsViewModel* sessionsModel(fakes::SampleWorld* world)
{
    return new SessionsViewModel(world->sessions, world->viewManager, world->ticks, &world->installedApps,
        nullptr, fakes::SampleWorld::calendar, world);
}

// Ended sessions in the history, the newest first.
void addHistory(fakes::SampleWorld* world)
{
    // Times are counted back from the world's clock, not the computer's, so the history keeps the
    // same distance from the moment the picture shows.
    const QDateTime now = world->clock.now();
    const struct
    {
        int hoursAgo, minutes;
        Outcome outcome;
        // Each row has a different outcome, so the list shows four kinds of ending. The first
        // session began 2 hours ago and lasted 45 minutes, so it ended 75 minutes ago.
        const char* name;
    } past[] = { { 2, 45, Outcome::completed, "Social" }, { 5, 25, Outcome::endedEarly, "Games" },
        { 26, 90, Outcome::unlocked, "Deep work on quarterly reports" },
        { 50, 60, Outcome::emergency, "Social" } };
    QList<LockSession> sessions;
    for (const auto& p : past) {
        LockSession s;
        s.id = QUuid::createUuid();
        // A fresh id that matches none of the sample groups; the name is stored in the session
        // itself.
        s.groupId = QUuid::createUuid();
        s.groupName = QString::fromUtf8(p.name);
        s.startTime = now.addSecs(-p.hoursAgo * 3600);
        s.endTime = s.startTime.addSecs(p.minutes * 60);
        s.outcome = p.outcome;
        s.apps = { app("chat", "Chat"), app("video", "Video") };
        s.websites = { QStringLiteral("news.example") };
        s.historySynced = true;
        sessions.append(s);
    }
    // Hands over the whole history at once. pageRunning() does this before it starts a session, so
    // the running one comes after the past ones.
    world->setSessions(sessions);
}

// Starts a session some minutes ago on the group named `name`.
void startSession(
    fakes::SampleWorld* world, const QString& name, std::optional<int> goal, bool strict, int minutesAgo)
{
    // If no group has the name, nothing is started and nothing is reported. Callers that read the
    // active session afterwards depend on the name matching one from sessionWorld().
    for (const AppGroup& g : world->appGroups.allGroups()) {
        if (g.name != name)
            continue;
        world->sessions.start(g, world->appGroups.exceptionsGroup(), goal, strict, std::nullopt);
        // The service starts a session at the present moment, so the start time is moved back
        // afterwards on a copy. With a goal of 45 minutes and a start 15 minutes ago, 30 minutes
        // are left.
        LockSession running = *world->sessions.activeSession();
        running.startTime = world->clock.now().addSecs(-minutesAgo * 60);
        world->sessionStore.save(running);
        // The service still holds the session as it was started; loading again makes it take the
        // changed start time from the store.
        world->sessions.load();
    }
}

// Builds the start popup in one of three states: as it opens, set to run until unlocked, or after
// a refused start.
QWidget* startPopup(const GalleryContext& context, bool untilUnlocked, bool refused)
{
    // The world has no owner yet because the popup that will own it can only be made after the
    // model, which needs the world.
    auto* world = sessionWorld(context, nullptr);
    // A session that is already running is what makes the start further down fail, so it has to be
    // in place before then.
    if (refused)
        startSession(world, QStringLiteral("Games"), 30, false, 5);
    auto* model = new StartSessionViewModel(world->sessions, world->sessionNotifier, world->appGroups,
        world->viewManager, world->modelTimers, &world->installedApps, world);
    if (untilUnlocked)
        model->setLength(StartSessionViewModel::Length::untilUnlocked);
    if (refused) {
        // The choices are made before the attempt, so the popup shows them together with the
        // refusal.
        model->setGoalMinutes(100);
        model->setStrict(true);
        model->start();
    }
    auto* holder = new PopupSheet(new StartSessionView(*model));
    // From here the popup owns the world, and through it the model, so deleting the popup frees
    // all three.
    world->setParent(holder);
    return holder;
}

QWidget* startPopupNoGroups(const GalleryContext& context)
{
    auto* world = sessionWorld(context, nullptr);
    // The store is emptied behind the service's back, so the service must load again to notice
    // that the groups are gone.
    world->groupStore.groups.clear();
    world->appGroups.load();
    // Only the built-in Essentials is left, and it always locks something: hide it for the picture.
    auto* model = new StartSessionViewModel(world->sessions, world->sessionNotifier, world->appGroups,
        world->viewManager, world->modelTimers, &world->installedApps, world);
    AppGroup essentials;
    // Only looks for the group and keeps a copy; the removal waits until after the loop so that
    // the list is not changed while it is walked.
    for (const AppGroup& g : world->appGroups.allGroups()) {
        if (g.id == PresetAppGroup::essentials().id)
            essentials = g;
    }
    world->appGroups.remove(essentials);
    auto* holder = new PopupSheet(new StartSessionView(*model));
    world->setParent(holder);
    return holder;
}

// Has neither a running session nor any history, unlike the pages made by pageRunning().
QWidget* pageNoSession(const GalleryContext& context)
{
    auto* world = sessionWorld(context, nullptr);
    auto* page = new SessionsPageView(*sessionsModel(world));
    world->setParent(page);
    return page;
}

// Shows a session that began 15 minutes ago above four ended ones. An empty goal makes it
// open-ended, and the name must be one of the groups from sessionWorld().
QWidget* pageRunning(const GalleryContext& context, std::optional<int> goal, bool strict, const QString& name)
{
    auto* world = sessionWorld(context, nullptr);
    addHistory(world);
    startSession(world, name, goal, strict, 15);
    auto* page = new SessionsPageView(*sessionsModel(world));
    world->setParent(page);
    return page;
}

// The keyboard's focus on the second recent session, as the arrow keys leave it.
QWidget* pageRecentFocused(const GalleryContext& context)
{
    auto* page = pageRunning(context, 45, false, QStringLiteral("Social"));
    // The second row exists because pageRunning() adds four ended sessions. If the rows were not
    // found, the page would be shown without the mark.
    const auto rows = page->findChildren<QWidget*>(SessionsIds::recentSessionRow);
    if (rows.size() > 1)
        rows[1]->setProperty("galleryFocus", true);
    return page;
}

QWidget* menuBar(const GalleryContext& context)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    // Four states of the tray window: no session, open-ended, timed with the longest name, and
    // strict. The name is left empty in the first because no session is started for it.
    const struct
    {
        bool running;
        std::optional<int> goal;
        bool strict;
        QString name;
    } kinds[] = { { false, std::nullopt, false, {} }, { true, std::nullopt, false, QStringLiteral("Social") },
        { true, 45, false, kLongSessionName }, { true, 60, true, QStringLiteral("Games") } };
    for (const auto& kind : kinds) {
        // Each window needs a world of its own, since a world has one active session. The row owns
        // them.
        auto* world = sessionWorld(context, row);
        if (kind.running)
            startSession(world, kind.name, kind.goal, kind.strict, 15);
        row->addWidget(new TrayWindow(*sessionsModel(world)));
    }
    return row;
}

QWidget* endConfirm(const GalleryContext& context)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    // The question is shown for an open-ended session and for one with 15 of its 45 minutes gone.
    for (const std::optional<int> goal : { std::optional<int>(), std::optional<int>(45) }) {
        auto* world = sessionWorld(context, row);
        startSession(world, QStringLiteral("Social"), goal, false, 15);
        auto* model = new EndSessionConfirmViewModel(
            *world->sessions.activeSession(), world->sessions, world->viewManager, world);
        row->addWidget(new PopupSheet(new EndSessionConfirmView(*model)));
    }
    return row;
}

QWidget* emergencyExit(const GalleryContext& context)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    // Three, none left, and a count that could not be read; each view reads it when it is shown.
    for (const int left : { 3, 0, -1 }) {
        auto* world = sessionWorld(context, row);
        startSession(world, QStringLiteral("Social"), 60, true, 15);
        // The count is kept at 0 or above, so -1 serves only as the sign for a failed read: it
        // sets 0 here and the offline error just below.
        world->exits.answer.remaining = std::max(left, 0);
        if (left < 0)
            world->exits.failure = std::make_exception_ptr(NetworkError::offline());
        auto* model = new EmergencyExitViewModel(
            *world->sessions.activeSession(), world->sessions, world->viewManager, world->hub, world);
        row->addWidget(new PopupSheet(new EmergencyExitView(*model)));
    }
    return row;
}

// These sessions are filled in by hand and never go through the service; the world is here for its
// view manager.
QWidget* sessionEnded(const GalleryContext& context)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    auto* world = sessionWorld(context, row);
    LockSession done;
    done.groupName = kLongSessionName;
    // 135 minutes back, so the picture shows a length of 2 hours and 15 minutes.
    done.startTime = context.clock.now().addSecs(-135 * 60);
    done.endTime = context.clock.now();
    done.outcome = Outcome::completed;
    row->addWidget(new PopupSheet(new SessionEndedView(done, world->viewManager)));
    // Copied from the first, so the end time stays the same and only the start moves, which leaves
    // a session of 3 minutes that is marked as discarded.
    LockSession brief = done;
    brief.groupName = QStringLiteral("Social");
    brief.startTime = context.clock.now().addSecs(-3 * 60);
    brief.outcome = Outcome::endedEarly;
    brief.isDiscarded = true;
    row->addWidget(new PopupSheet(new SessionEndedView(brief, world->viewManager)));
    return row;
}

} // namespace

// The factories build a new world each time they run, so no picture can change the data of
// another.
void registerSessionsGallery(GalleryRegistry& registry)
{
    gallery::addWithSpanish(registry, QStringLiteral("sessions-start-popup"), {},
        [](const GalleryContext& c) { return startPopup(c, false, false); });
    registry.add({ QStringLiteral("sessions-start-popup-until-unlocked"), {},
        [](const GalleryContext& c) { return startPopup(c, true, false); }, std::nullopt });
    registry.add({ QStringLiteral("sessions-start-popup-refused"), {},
        [](const GalleryContext& c) { return startPopup(c, false, true); }, std::nullopt });
    gallery::addWithSpanish(
        registry, QStringLiteral("sessions-start-popup-no-groups"), {}, startPopupNoGroups);
    gallery::addWithSpanish(
        registry, QStringLiteral("sessions-page-no-session"), { 760, 900 }, pageNoSession);
    gallery::addWithSpanish(registry, QStringLiteral("sessions-page-timed"), { 760, 1100 },
        [](const GalleryContext& c) { return pageRunning(c, 45, false, QStringLiteral("Social")); });
    registry.add(
        { QStringLiteral("sessions-page-recent-focused"), { 760, 1100 }, pageRecentFocused, std::nullopt });
    registry.add({ QStringLiteral("sessions-page-open-ended"), { 760, 480 },
        [](const GalleryContext& c) { return pageRunning(c, std::nullopt, false, kLongSessionName); },
        std::nullopt });
    registry.add({ QStringLiteral("sessions-page-strict"), { 760, 480 },
        [](const GalleryContext& c) { return pageRunning(c, 60, true, QStringLiteral("Games")); },
        std::nullopt });
    gallery::addWithSpanish(registry, QStringLiteral("sessions-tray-window"), {}, menuBar);
    gallery::addWithSpanish(registry, QStringLiteral("sessions-end-confirm"), {}, endConfirm);
    gallery::addWithSpanish(registry, QStringLiteral("sessions-emergency-exit"), {}, emergencyExit);
    gallery::addWithSpanish(registry, QStringLiteral("sessions-ended"), {}, sessionEnded);
}

} // namespace tarnwick
