// Every page and every popup the features declare, opened through the real main window: a button whose
// popup has no route, or a page that shows nothing, fails here before a user meets it.
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/AppGroups/AppGroupsPopups.h"
#include "TarnwickApp/Composition/AppLaunch.h"
#include "TarnwickApp/Schedules/SchedulesPopups.h"
#include "TarnwickApp/Screens/App/TarnwickApp.h"
#include "TarnwickApp/Screens/Shell/MainWindow.h"
#include "TarnwickApp/Screens/Shell/PopupHost.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/PopupHandle.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/LockerConfirmation.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPopups.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Social/Friend.h"
#include "TarnwickCore/Social/Locker.h"

#include <QPointer>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <span>
#include <stdexcept>

namespace tarnwick::test {
namespace {

using RoutesEndToEnd = EndToEndTest;

// The routes of every popup a feature declares it may ask for.
QSet<QString> declaredPopupRoutes()
{
    QSet<QString> routes;
    // The spans give arrays of different lengths one type to loop over. A new feature's ids must
    // be added here too, or its routes fail the test below as not declared.
    for (const auto& ids : { std::span<const QLatin1String>(AccountPopups::Id::all),
             std::span<const QLatin1String>(AppGroupsPopups::Id::all),
             std::span<const QLatin1String>(SchedulesPopups::Id::all),
             std::span<const QLatin1String>(SessionsPopups::Id::all),
             std::span<const QLatin1String>(SocialPopups::Id::all),
             std::span<const QLatin1String>(TimeLimitsPopups::Id::all) }) {
        for (const QLatin1String& id : ids)
            routes.insert(id);
    }
    return routes;
}

// One popup of each declared route, made as the models make them, over records of the running program.
std::vector<AppPopup> samplePopups(const AppGroup& group, const QDateTime& now)
{
    const Account robin { QUuid::createUuid(), QStringLiteral("robin"), QStringLiteral("robin@example.org") };
    const Account wren { QUuid::createUuid(), QStringLiteral("wren"), QStringLiteral("wren@example.org") };

    // Days count from 1 for Sunday and the start counts minutes from midnight, so this is Monday
    // and Wednesday at 9:00.
    SessionSchedule schedule;
    schedule.id = QUuid::createUuid();
    schedule.groupId = group.id;
    schedule.weekdays = { 2, 4 };
    schedule.startMinute = 9 * 60;
    schedule.createdAt = now;

    TimeLimit limit;
    limit.id = QUuid::createUuid();
    limit.groupId = group.id;
    limit.weekdays = { 1, 2, 3, 4, 5, 6, 7 };
    limit.createdAt = now;

    LockSession running;
    running.id = QUuid::createUuid();
    running.groupId = group.id;
    running.groupName = group.name;
    running.apps = group.apps;
    // Twenty minutes into a goal of 45, so the popups about a running session have 25 minutes left
    // to tell of.
    running.startTime = now.addSecs(-20 * 60);
    running.goalMinutes = 45;
    // Copied once the running session is filled in, so it shares the group, the apps and the
    // start; its own id, end and outcome set it apart.
    LockSession ended = running;
    ended.id = QUuid::createUuid();
    ended.endTime = now;
    ended.outcome = LockSession::Outcome::completed;

    const Friend friendRecord { QUuid::createUuid(), QStringLiteral("wren") };
    Locker locker;
    locker.id = QUuid::createUuid();
    locker.name = QStringLiteral("Morning writers");
    // The order matters: robin is the running user and admin, and wren, at index 1, is the member
    // the removal popup below names.
    locker.members = { LockerMember { robin.id, robin.username, {}, LockerRole::admin },
        LockerMember { wren.id, wren.username } };
    locker.selfId = robin.id;

    // Popups with an optional argument are made both with and without it, so the filled and the
    // empty form are both opened; there can be more samples than routes.
    return {
        AccountPopups::signIn(),
        AccountPopups::accountMismatch(robin, wren),
        AccountPopups::editUsername(),
        AccountPopups::editProfilePicture(),
        AccountPopups::signOutConfirmation(),
        AppGroupsPopups::editAppGroup(group),
        AppGroupsPopups::editAppGroup(std::nullopt),
        AppGroupsPopups::deleteAppGroup(group, AppGroupEditorPlacement::page),
        SchedulesPopups::editSchedule(schedule),
        SchedulesPopups::editSchedule(std::nullopt),
        SessionsPopups::startSession(),
        SessionsPopups::endSessionConfirm(running),
        SessionsPopups::emergencyExit(running),
        SessionsPopups::sessionEnded(ended),
        SessionsPopups::notificationAuth(),
        SocialPopups::addFriend(std::nullopt),
        SocialPopups::addFriend(QStringLiteral("k7m2pqrs")),
        SocialPopups::removeFriend(friendRecord),
        SocialPopups::inviteFriend(),
        SocialPopups::joinLocker(QStringLiteral("k7m2pqrs")),
        SocialPopups::editLocker(locker),
        SocialPopups::confirmLocker(LockerConfirmation::leave(locker.id, locker.name)),
        SocialPopups::confirmLocker(
            LockerConfirmation::removeMember(locker.id, locker.name, locker.members[1])),
        SocialPopups::createLocker(),
        TimeLimitsPopups::editTimeLimit(limit),
        TimeLimitsPopups::editTimeLimit(std::nullopt),
        TimeLimitsPopups::timeLimitEmergencyExit(limit),
    };
}

TEST_F(RoutesEndToEnd, EveryRegisteredPageShowsItsView)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    dismissSignInAtStart();
    ViewManager& views = app().launch().viewManager();
    const std::vector<AppPage> pages = app().routes().pages();
    // Without this an empty page list would skip the loop and pass.
    ASSERT_FALSE(pages.empty());
    for (const AppPage& page : pages) {
        SCOPED_TRACE(qPrintable(page.id()));
        views.showPage(page);
        QWidget* frame = waitFor(QStringLiteral("page-") + page.id());
        ASSERT_NE(frame, nullptr);
        // The page's own view, not the title a page without one shows in its place.
        EXPECT_EQ(frame->findChild<QWidget*>(QStringLiteral("pagePlaceholder")), nullptr);
        QWidget* content = frame->findChild<QWidget*>(ShellIds::pageContent);
        ASSERT_NE(content, nullptr);
        const QList<QWidget*> shown = content->findChildren<QWidget*>();
        // Existing children are not enough: isVisible() is true only when the widget and its
        // parents are shown, so a view that was built but left hidden fails.
        EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [](QWidget* w) { return w->isVisible(); }));
    }
}

// A popup without a route is dropped by the window, so a model asking for one leaves a dead button.
TEST_F(RoutesEndToEnd, EveryPopupAModelCanAskForShowsAViewAndCloses)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    dismissSignInAtStart();
    const AppGroup group = saveGroup(QStringLiteral("Social media"),
        { { QStringLiteral("org.example.Chat"), QStringLiteral("Chat") } },
        { QStringLiteral("example.com") });
    // Made after the group is saved, so the samples refer to a group the program really holds.
    const std::vector<AppPopup> samples = samplePopups(group, container().resolve<Clock>().now());

    // Each declared route has a sample below, and each route the window serves is declared.
    const QSet<QString> declared = declaredPopupRoutes();
    QSet<QString> sampled;
    for (const AppPopup& popup : samples)
        sampled.insert(popup.route());
    // These checks do not stop the test, so one run lists every mismatch. Together they make the
    // samples cover exactly the declared routes, and the loop further down then shows that the
    // window can open each of them.
    for (const QString& route : declared)
        EXPECT_TRUE(sampled.contains(route)) << "no sample popup of " << qPrintable(route);
    for (const QString& route : sampled)
        EXPECT_TRUE(declared.contains(route)) << qPrintable(route) << " is made but not declared";
    for (const QString& route : app().routes().popupRoutes())
        EXPECT_TRUE(declared.contains(route)) << "the route " << qPrintable(route) << " is not declared";

    ViewManager& views = app().launch().viewManager();
    // Hidden while no popup is up.
    auto* host = window().findChild<PopupHost*>(QStringLiteral("popupHost"));
    ASSERT_NE(host, nullptr);
    // The error popups join only after the route checks, as no feature declares them; they still
    // have to show and close like the rest.
    std::vector<AppPopup> all = samples;
    all.push_back(AppPopup::errorSheet(std::make_exception_ptr(std::runtime_error("the disk is full"))));
    all.push_back(
        AppPopup::errorFullScreen(std::make_exception_ptr(std::runtime_error("the store is gone"))));
    for (const AppPopup& popup : all) {
        SCOPED_TRACE(qPrintable(popup.id()));
        views.present(popup);
        // A popup the window cannot show is dropped at once: go on to list every such one.
        const auto shown = [&] { return host->isVisible() && host->shownPopup() == popup; };
        // Ends on either outcome, shown or dropped, so a missing route does not cost the full
        // timeout. The result is ignored because shown() is asked again right after.
        waitUntil([&] { return shown() || views.currentPopup() != popup; });
        if (!shown()) {
            ADD_FAILURE() << "the window did not show it";
            // Lets the failed popup clear first, so that it cannot be taken for the state of the
            // next one.
            waitUntil([&] { return !views.currentPopup(); });
            continue;
        }
        const QList<QWidget*> inside = host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Only direct children are searched: the visible one is the popup's frame, while deeper
        // widgets belong to its content.
        const auto shownFrame
            = std::find_if(inside.cbegin(), inside.cend(), [](QWidget* w) { return w->isVisible(); });
        ASSERT_NE(shownFrame, inside.cend()) << "nothing shows in the window";
        // Becomes null when the frame is deleted, which lets the wait below tell a destroyed popup
        // from one that is merely hidden.
        const QPointer<QWidget> frame = *shownFrame;
        EXPECT_FALSE(frame->findChildren<QWidget*>().isEmpty());

        // Closed the way its model closes it; some popups take no Escape on purpose.
        PopupHandle(views).close();
        // All three must hold before the next round: the manager has no popup, the host is hidden
        // and the frame is gone. A frame left over could be picked as the next popup's, so a
        // failure here ends the test instead of moving on.
        ASSERT_TRUE(waitUntil([&] { return !views.currentPopup() && !host->isVisible() && frame.isNull(); }))
            << "it did not close";
    }
}

} // namespace
} // namespace tarnwick::test
