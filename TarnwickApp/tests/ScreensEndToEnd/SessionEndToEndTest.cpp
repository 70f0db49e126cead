// A session started from the program's own windows, enforced on real windows of the private desktop.
#include "Platform/Workspace/Workspace.h"
#include "Platform/testing/XvfbDesktop.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Blocking/AppBlocker.h"
#include "TarnwickApp/Calendar/CalendarDayTarget.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/App/TarnwickApp.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickApp/Screens/Common/AppGroupOptionView.h"
#include "TarnwickApp/Screens/Panels/OverlayPanelWindow.h"
#include "TarnwickApp/Screens/Panels/PanelsIds.h"
#include "TarnwickApp/Screens/Panels/SessionOverlayView.h"
#include "TarnwickApp/Screens/Sessions/LengthPresetButton.h"
#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Screens/Shell/MainWindow.h"
#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Shell/AppPage.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Theme.h"
#include "TestSupport/PrivateCalendarStore.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

namespace tarnwick::test {
namespace {

const QString kTerminalId = QStringLiteral("test.tarnwick.FocusTerm");
const QString kTerminalClass = QStringLiteral("TarnwickFocusTerm");
const QString kGroupName = QStringLiteral("Deep <b>Work</b>");

class SessionEndToEnd : public EndToEndTest
{
protected:
    // A group that blocks the test's terminal, set up as the group editor would store it.
    AppGroup addBlockingGroup()
    {
        return saveGroup(kGroupName, { GroupApp { kTerminalId, QStringLiteral("Focus Terminal") } });
    }

    // Starts a terminal of the blocked kind and answers its window once the program's workspace has
    // seen the application under its desktop entry (so the blocker has had its chance to act).
    quint64 launchTerminal()
    {
        const qint64 pid = launchApp(kTerminalClass, kTerminalId);
        if (pid == 0)
            return 0;
        quint64 window = 0;
        const bool mapped = waitUntil([&] {
            window = desktop().probe().windowsOf(pid).value(0);
            return window != 0;
        });
        return mapped ? window : 0;
    }

    // The header's pill opens the start popup; the group, then 15 minutes, then Start.
    void startFromPopup(const AppGroup& group)
    {
        SessionService& sessions = container().resolve<SessionService>();
        click(waitFor(QStringLiteral("sessionPill")));
        ASSERT_NE(waitFor(SessionsIds::startSessionView), nullptr);
        AppGroupOptionView* option = nullptr;
        waitUntil([&] {
            const QList<AppGroupOptionView*> rows
                = window().findChildren<AppGroupOptionView*>(SessionsIds::groupOption);
            const auto it = std::find_if(rows.cbegin(), rows.cend(),
                [&](AppGroupOptionView* row) { return row->isVisible() && row->group().id == group.id; });
            option = it == rows.cend() ? nullptr : *it;
            return option != nullptr;
        });
        ASSERT_NE(option, nullptr) << "the group is not offered";
        click(option);
        const QList<LengthPresetButton*> presets
            = window().findChildren<LengthPresetButton*>(SessionsIds::lengthPreset);
        const auto fifteen = std::find_if(
            presets.cbegin(), presets.cend(), [](LengthPresetButton* chip) { return chip->minutes() == 15; });
        ASSERT_NE(fifteen, presets.cend());
        click(*fifteen);
        click(find(SessionsIds::startButton));
        ASSERT_TRUE(waitUntil([&] { return sessions.activeSession().has_value(); })) << "no session started";
        EXPECT_TRUE(waitUntil([&] { return find(SessionsIds::startSessionView) == nullptr; }));
    }

    QString labelText(const QString& name)
    {
        auto* label = waitFor<ThemedLabel>(name);
        return label ? label->fullText() : QString();
    }
};

TEST_F(SessionEndToEnd, ASessionStartedFromThePopupHidesTheGroupsAppUntilItIsEndedEarly)
{
    addTerminalApp(kTerminalId, QStringLiteral("Focus Terminal"), kTerminalClass);
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    const AppGroup group = addBlockingGroup();
    SessionService& sessions = container().resolve<SessionService>();

    ASSERT_NO_FATAL_FAILURE(startFromPopup(group));
    EXPECT_EQ(sessions.activeSession()->groupId, group.id);
    EXPECT_EQ(sessions.activeSession()->goalMinutes, 15);

    // The lock-on scene says until when, as a clock time of the user's locale without seconds.
    auto* overlay = waitFor<OverlayPanelWindow>(QString::fromLatin1(PanelsIds::sessionOverlay));
    ASSERT_NE(overlay, nullptr);
    const std::optional<OverlayScene>& scene = overlay->view()->scene();
    ASSERT_TRUE(scene.has_value());
    const auto* lockOn = std::get_if<LockOnScenePlay>(&*scene);
    ASSERT_NE(lockOn, nullptr);
    const QTime end = sessions.activeSession()->goalEndTime()->toLocalTime().time();
    EXPECT_EQ(lockOn->info.line, QStringLiteral("Until %1.").arg(clockTimeText(end)));
    EXPECT_FALSE(lockOn->info.line.contains(QRegularExpression(QStringLiteral("\\d:\\d\\d:\\d\\d"))))
        << qPrintable(lockOn->info.line);

    // A terminal of the group opened now is put out of sight.
    const quint64 blocked = launchTerminal();
    ASSERT_NE(blocked, 0u) << qPrintable(desktop().message());
    platform::XProbe& probe = desktop().probe();
    EXPECT_TRUE(waitUntil([&] { return probe.isIconified(blocked) || !probe.isViewable(blocked); }))
        << "the blocked terminal stayed in sight";

    // The sessions page and the tray window both show it, the group's name as plain text.
    openPage(sessionsPageId);
    ASSERT_NE(waitFor(SessionsIds::activeSessionCard), nullptr);
    EXPECT_EQ(labelText(SessionsIds::sessionGroupName), kGroupName);
    app().toggleTrayWindow();
    ASSERT_NE(waitFor(SessionsIds::trayWindow), nullptr);
    EXPECT_EQ(labelText(SessionsIds::trayGroupName), kGroupName);
    EXPECT_NE(find(SessionsIds::trayEndButton), nullptr);
    app().toggleTrayWindow();
    ASSERT_TRUE(waitUntil([&] { return find(SessionsIds::trayWindow) == nullptr; }));

    // Ending early: the card's button, then the confirmation.
    click(waitFor(SessionsIds::sessionEndButton));
    ASSERT_NE(waitFor(SessionsIds::endSessionConfirm), nullptr);
    click(find(ComponentIds::popupConfirm));
    ASSERT_TRUE(waitUntil([&] { return !sessions.activeSession().has_value(); }))
        << "the session did not end";
    // What the session put out of sight comes back.
    EXPECT_TRUE(waitUntil([&] { return probe.isViewable(blocked) && !probe.isIconified(blocked); }))
        << "the terminal the session hid stayed minimised";
    EXPECT_TRUE(waitUntil([&] { return find(SessionsIds::activeSessionCard) == nullptr; }));
    // The popup that says how it ended; Done closes it.
    ASSERT_NE(waitFor(SessionsIds::sessionEnded), nullptr);
    click(find(ComponentIds::popupConfirm));
    EXPECT_TRUE(waitUntil([&] { return find(QStringLiteral("popupHost")) == nullptr; }));
    app().toggleTrayWindow();
    EXPECT_NE(waitFor(SessionsIds::trayNoSession), nullptr);
    app().toggleTrayWindow();

    // Nothing is blocked any more: a new terminal stays in sight, also once it has come forward and
    // the blocker has swept everything running.
    const quint64 free = launchTerminal();
    ASSERT_NE(free, 0u) << qPrintable(desktop().message());
    ASSERT_TRUE(waitUntil([&] { return probe.isViewable(free); }));
    platform::Workspace& workspace = container().resolve<platform::Workspace>();
    EXPECT_TRUE(waitUntil([&] {
        const auto front = workspace.frontmostApplication();
        return front && front->identifier == kTerminalId;
    }));
    container().resolve<AppBlocker>().sweep();
    processEvents();
    EXPECT_FALSE(probe.isIconified(free));
    EXPECT_TRUE(probe.isViewable(free));
}

// The program's clock, kept by the test so a session can last minutes without waiting for them.
class SessionTestClock final : public Clock
{
public:
    explicit SessionTestClock(const ManualClock& clock)
        : m_clock(clock)
    { }
    QDateTime now() const override { return m_clock.now(); }

private:
    const ManualClock& m_clock;
};

class SessionOnTestClockEndToEnd : public SessionEndToEnd
{
protected:
    SessionOnTestClockEndToEnd()
    {
        registerMore = [this](DependencyContainer& c) {
            c.registerType<Clock>(
                [this](DependencyContainer&) { return std::make_unique<SessionTestClock>(clock); });
        };
    }

    ManualClock clock { QDateTime::currentDateTimeUtc() };
};

// A session long enough to count, ended early after the Calendar page was seen: the summary shows and
// the program runs on.
TEST_F(SessionOnTestClockEndToEnd, ASessionEndedEarlyAfterTheCalendarWasOpenedShowsItsSummary)
{
    // The desktop's calendar store where the machine has one, as the program reads it for its users.
    CalendarStore store(QStringLiteral("tarnwick-end-to-end-session"), QStringLiteral("Team"),
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tarnwick//Test//EN\r\nEND:VCALENDAR\r\n");
    // Without a store on the machine the session ends over no calendars; a store that could run must come up.
    ASSERT_TRUE(store.problem().isEmpty()) << store.problem().toStdString();
    realCalendars = store.isUp();
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    openPage(calendarPageId);
    ASSERT_NE(waitFor(CalendarIds::page), nullptr);
    // With the store open, ending the session reads the calendars twice at once (for the session that
    // stopped, and for the one added to the recent ones).
    const CalendarEventService& events = container().resolve<CalendarEventService>();
    if (realCalendars) {
        ASSERT_TRUE(waitUntil(
            [&] {
                return events.access() == platform::CalendarAccess::granted && !events.calendars().isEmpty();
            },
            120000))
            << "the store that came up was not opened";
    }
    const AppGroup group = addBlockingGroup();
    SessionService& sessions = container().resolve<SessionService>();

    ASSERT_NO_FATAL_FAILURE(startFromPopup(group));
    clock.advance(6 * 60);
    openPage(sessionsPageId);
    click(waitFor(SessionsIds::sessionEndButton));
    ASSERT_NE(waitFor(SessionsIds::endSessionConfirm), nullptr);
    click(find(ComponentIds::popupConfirm));
    ASSERT_TRUE(waitUntil([&] { return !sessions.activeSession().has_value(); }))
        << "the session did not end";
    ASSERT_FALSE(sessions.recentSessions().isEmpty());
    EXPECT_FALSE(sessions.recentSessions().first().isDiscarded);
    ASSERT_NE(waitFor(SessionsIds::sessionEnded), nullptr);
    click(find(ComponentIds::popupConfirm));
    EXPECT_TRUE(waitUntil([&] { return find(QStringLiteral("popupHost")) == nullptr; }));
    // The program runs on: the Calendar page opens again.
    openPage(calendarPageId);
    EXPECT_NE(waitFor(CalendarIds::page), nullptr);
}

// The tray window takes the theme the user chose, whether the program starts in it or it changes while
// the program runs.
TEST_F(SessionEndToEnd, TheTrayWindowFollowsTheChosenTheme)
{
    startApp();
    container().resolve<AppPreferences>().setAppearance(AppearanceChoice::dark);
    stopApp();
    startApp();
    const auto expectLooks = [this](const Theme& theme) {
        app().toggleTrayWindow();
        QWidget* tray = waitFor(SessionsIds::trayWindow);
        ASSERT_NE(tray, nullptr);
        EXPECT_EQ(tray->palette().color(QPalette::Window), theme.colour(TARNWICK_COLOUR(ds.bg.canvas)));
        EXPECT_EQ(tray->grab().toImage().pixelColor(2, 2), theme.colour(TARNWICK_COLOUR(ds.surface.card)));
        auto* line = find<ThemedLabel>(SessionsIds::trayNoSession);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(
            line->palette().color(QPalette::WindowText), theme.colour(TARNWICK_COLOUR(ds.text.primary)));
        app().toggleTrayWindow();
        ASSERT_TRUE(waitUntil([&] { return find(SessionsIds::trayWindow) == nullptr; }));
    };
    expectLooks(Theme::dark());
    container().resolve<AppPreferences>().setAppearance(AppearanceChoice::light);
    expectLooks(Theme::light());
}

// The data folder turned read-only between two runs (here bound over itself read-only, in a mount
// namespace of this test's own): the strict session the first run left is restored and enforced, and
// the window says changes cannot be saved.
TEST_F(SessionEndToEnd, AStrictSessionIsEnforcedAfterARestartOverAReadOnlyDataFolder)
{
    addTerminalApp(kTerminalId, QStringLiteral("Focus Terminal"), kTerminalClass);
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    const AppGroup group = addBlockingGroup();
    const QDateTime now = container().resolve<Clock>().now();
    container().resolve<SessionService>().start(group, AppGroup::emptyPreset(now), 60, true, std::nullopt);
    const QUuid running = container().resolve<SessionService>().activeSession()->id;
    stopApp();

    const QByteArray folder = QFile::encodeName(dataFolder());
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no read-only folder can be made here (" << std::strerror(errno)
                     << "); the store's tests stand in for it";
    struct Unmount
    {
        QByteArray point;
        ~Unmount() { ::umount2(point.constData(), MNT_DETACH); }
    } unmount { folder };
    ASSERT_EQ(::mount(nullptr, folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);

    startApp();
    SessionService& sessions = container().resolve<SessionService>();
    ASSERT_TRUE(waitUntil([&] { return sessions.activeSession().has_value(); }))
        << "the strict session was not restored";
    EXPECT_EQ(sessions.activeSession()->id, running);
    auto* notice = waitFor<ThemedLabel>(ShellIds::storeNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(waitUntil([&] { return notice->isVisible(); }));
    EXPECT_EQ(notice->fullText(), QStringLiteral("Changes can't be saved: the data folder is read-only."));

    // A terminal of the group is stopped at its launch (a strict session quits it), and counted.
    QProcess* terminal = desktop().launchTerminal(kTerminalClass);
    ASSERT_NE(terminal, nullptr) << qPrintable(desktop().message());
    EXPECT_TRUE(waitUntil([&] { return sessions.activeSession() && sessions.activeSession()->knocks > 0; }))
        << "the blocked launch was let through";
    platform::XProbe& probe = desktop().probe();
    EXPECT_TRUE(waitUntil([&] {
        if (terminal->state() == QProcess::NotRunning)
            return true;
        const QList<quint64> windows = probe.windowsOf(terminal->processId());
        return std::none_of(windows.cbegin(), windows.cend(),
            [&](quint64 window) { return probe.isViewable(window) && !probe.isIconified(window); });
    })) << "the blocked terminal stayed in sight";
    stopApp();
}

TEST_F(SessionEndToEnd, WithoutABackendTheWindowOpensOnThePagesAndASessionBlocks)
{
    localOnly = true;
    addTerminalApp(kTerminalId, QStringLiteral("Focus Terminal"), kTerminalClass);
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    EXPECT_EQ(find(QStringLiteral("entryLoading")), nullptr);
    // The account's place says there is none, and offers no sign-in.
    EXPECT_EQ(labelText(ShellIds::accountName), QStringLiteral("Local only"));
    auto* account = waitFor(ShellIds::accountButton);
    ASSERT_NE(account, nullptr);
    EXPECT_FALSE(account->isEnabled());
    EXPECT_EQ(account->toolTip(), QStringLiteral("This build has no account service configured"));

    const AppGroup group = addBlockingGroup();
    ASSERT_NO_FATAL_FAILURE(startFromPopup(group));
    const quint64 blocked = launchTerminal();
    ASSERT_NE(blocked, 0u) << qPrintable(desktop().message());
    platform::XProbe& probe = desktop().probe();
    EXPECT_TRUE(waitUntil([&] { return probe.isIconified(blocked) || !probe.isViewable(blocked); }))
        << "the blocked terminal stayed in sight";
    container().resolve<SessionService>().endEarly();
    EXPECT_FALSE(container().resolve<SessionService>().activeSession().has_value());
}

} // namespace
} // namespace tarnwick::test
