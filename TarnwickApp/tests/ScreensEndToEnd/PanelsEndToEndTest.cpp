// The floating panels of the running program over real windows of the private desktop.
#include "Platform/Workspace/Workspace.h"
#include "Platform/testing/XvfbDesktop.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Screens/Panels/PanelsIds.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/TimeLimits/TimeLimitRepository.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickCore/Clock.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

const QString kBlockedId = QStringLiteral("test.tarnwick.Games");
const QString kBlockedClass = QStringLiteral("TarnwickGames");
const QString kOtherId = QStringLiteral("test.tarnwick.Editor");
const QString kOtherClass = QStringLiteral("TarnwickEditor");

class PanelsEndToEnd : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addTerminalApp(kBlockedId, QStringLiteral("Games"), kBlockedClass);
        addTerminalApp(kOtherId, QStringLiteral("Editor"), kOtherClass);
        startApp();
    }

    AppGroup addGroup()
    {
        return saveGroup(QStringLiteral("Games"), { GroupApp { kBlockedId, QStringLiteral("Games") } });
    }

    bool isInFront(qint64 pid)
    {
        const auto front = container().resolve<platform::Workspace>().frontmostApplication();
        return front && front->processId == pid;
    }

    // Whether the X server shows the panel's window (panels stay out of the window manager's lists).
    bool desktopShows(QWidget* panel) { return desktop().probe().isViewable(panel->window()->winId()); }
};

TEST_F(PanelsEndToEnd, ABlockedLaunchShowsTheKnockPanelWithoutTakingTheFocus)
{
    const AppGroup group = addGroup();
    container().resolve<SessionService>().start(
        group, container().resolve<AppGroupService>().exceptionsGroup(), 15, false, std::nullopt);
    // The lock-on scene plays first and takes itself down.
    EXPECT_TRUE(waitUntil([&] { return find(QLatin1String(PanelsIds::sessionOverlay)) == nullptr; }));

    // The user works in another application...
    const qint64 editor = launchApp(kOtherClass, kOtherId);
    ASSERT_NE(editor, 0) << qPrintable(desktop().message());
    ASSERT_TRUE(waitUntil([&] { return isInFront(editor); }));

    // ...and opens a blocked one: it goes, and the knock panel says so, never taking the focus.
    QObject watch;
    bool panelFocused = false;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &watch, [&](QWindow* window) {
        panelFocused = panelFocused || (window && window->title() == QLatin1String(PanelsIds::knockPanel));
    });
    ASSERT_NE(launchApp(kBlockedClass, kBlockedId), 0) << qPrintable(desktop().message());
    QWidget* panel = waitFor(QLatin1String(PanelsIds::knockPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(waitUntil([&] { return desktopShows(panel); }));
    // The application in front before the launch is in front again, and this program is not.
    EXPECT_TRUE(waitUntil([&] { return isInFront(editor) && QApplication::activeWindow() == nullptr; }));
    EXPECT_FALSE(panelFocused);
    EXPECT_FALSE(panel->isActiveWindow());
}

TEST_F(PanelsEndToEnd, AStrictLimitThatIsSpentShowsTheTimeUpCard)
{
    const AppGroup group = addGroup();
    TimeLimitService& limits = container().resolve<TimeLimitService>();
    TimeLimit limit;
    limit.id = QUuid::createUuid();
    limit.groupId = group.id;
    limit.minutes = 1;
    limit.weekdays = { 1, 2, 3, 4, 5, 6, 7 };
    limit.mode = TimeLimitMode::strict;
    limit.createdAt = container().resolve<Clock>().now();
    limits.save(limit);

    // Today's minute was used up in an earlier run.
    TimeLimitsState state = limits.state();
    TimeLimitDay today = TimeLimitDay::fresh(limit.id,
        container().resolve<Clock>().now().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")));
    today.secondsUsed = 60;
    state.days = { today };
    container().resolve<TimeLimitRepository>().save(state);
    limits.load();
    ASSERT_TRUE(limits.isSpent(limit, container().resolve<Clock>().now()));

    ASSERT_NE(launchApp(kBlockedClass, kBlockedId), 0) << qPrintable(desktop().message());
    QWidget* card = waitFor(QLatin1String(PanelsIds::timeUpPanel));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(waitUntil([&] { return desktopShows(card); }));
    // A strict card offers the emergency exit and no more time.
    auto* first = card->findChild<QAbstractButton*>(QLatin1String(PanelsIds::timeUpFirstButton));
    auto* second = card->findChild<QAbstractButton*>(QLatin1String(PanelsIds::timeUpSecondButton));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("Emergency Exit"));
    EXPECT_EQ(second->text(), QStringLiteral("Okay"));
    ASSERT_TRUE(waitUntil([&] { return second->isVisible() && !second->size().isEmpty(); }))
        << second->isVisible() << " " << second->width() << "x" << second->height() << " card "
        << card->width() << "x" << card->height();
    click(second);
    EXPECT_TRUE(waitUntil([&] { return find(QLatin1String(PanelsIds::timeUpPanel)) == nullptr; }));
}

} // namespace
} // namespace tarnwick::test
