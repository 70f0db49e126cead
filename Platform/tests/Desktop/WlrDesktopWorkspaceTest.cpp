// Runs the wlroots workspace against a real headless sway with real native Wayland clients (a small Qt
// window). Skipped where sway is not installed.
#include "Platform/DesktopState/Wayland/ExtIdleNotifyTime.h"
#include "Platform/PlatformError.h"
#include "Platform/Workspace/Wayland/WlrToplevelWorkspace.h"
#include "Platform/testing/SwayDesktop.h"
#include "TarnwickCore/Clock.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using namespace tarnwick::platform;
using tarnwick::test::waitUntil;

namespace {

// Runs a workspace against a private compositor and checks that what it reports and does agrees
// with real client windows. For each test the fixture starts sway, writes one desktop entry, opens
// the workspace on sway's socket and gathers its launch and activation signals in two lists. The
// tests start clients, wait until those lists or the workspace's own answers show the change, and
// only then act or compare. The idle time test needs only the socket, and the last test runs
// without the fixture, so it needs no compositor.
class WlrDesktopWorkspaceTest : public tarnwick::test::TempDirTest
{
protected:
    void SetUp() override
    {
        desktop = std::make_unique<SwayDesktop>();
        switch (desktop->start()) {
        case SwayDesktop::Availability::ready:
            break;
        case SwayDesktop::Availability::unavailable:
            // The macro returns from SetUp, so this case needs no break and cannot run on into the
            // failure below. The test body is then not run, but TearDown is, with the workspace
            // still null.
            GTEST_SKIP() << qPrintable(desktop->message());
        case SwayDesktop::Availability::failed:
            FAIL() << qPrintable(desktop->message());
        }
        // The app id names the entry through its StartupWMClass, as a window class does on X11.
        const QString folder = path(QStringLiteral("applications"));
        QDir().mkpath(folder);
        QFile entry(folder + QStringLiteral("/test.tarnwick.Notes.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        // The file name without its suffix becomes the identifier: a window with app id
        // "probe-notes" is reported as "test.tarnwick.Notes", named "Probe Notes".
        entry.write(
            "[Desktop Entry]\nType=Application\nName=Probe Notes\nStartupWMClass=probe-notes\nExec=true\n");
        entry.close();
        workspace = WlrToplevelWorkspace::open({ desktop->socketPath(), { folder }, {} });
        // Connected before a test launches its first client, so no client's launch or activation
        // is missed.
        QObject::connect(workspace.get(), &Workspace::applicationLaunched,
            [this](const RunningApplication& app) { launched << app; });
        QObject::connect(workspace.get(), &Workspace::applicationActivated,
            [this](const RunningApplication& app) { activated << app; });
    }

    void TearDown() override
    {
        // The workspace goes first, while the compositor it is connected to still runs.
        workspace.reset();
        desktop.reset();
    }

    // Gives a copy of the first match, which stays valid when signals add to the list later.
    static std::optional<RunningApplication> named(const QList<RunningApplication>& apps, const QString& id)
    {
        for (const RunningApplication& app : apps) {
            if (app.identifier == id)
                return app;
        }
        return std::nullopt;
    }

    std::unique_ptr<SwayDesktop> desktop;
    std::unique_ptr<WlrToplevelWorkspace> workspace;
    QList<RunningApplication> launched;
    QList<RunningApplication> activated;
};

TEST_F(WlrDesktopWorkspaceTest, NamesWindowsByTheDesktopEntryRuleAndHidesBlockedOnesOnSight)
{
    // Atomic because the rule may set it on another thread while this one reads it.
    std::atomic<bool> ruleOffMainThread = false;
    QThread* const mainThread = QThread::currentThread();
    workspace->setHideOnSight([&](const RunningApplication& app) {
        if (QThread::currentThread() != mainThread)
            ruleOffMainThread = true;
        return app.identifier == QStringLiteral("test.tarnwick.Notes");
    });
    ASSERT_TRUE(desktop->launchWindow(QStringLiteral("probe-notes"))) << qPrintable(desktop->message());
    ASSERT_TRUE(desktop->launchWindow(QStringLiteral("probe-free")));
    // The two launches may be reported in either order, so they are looked up by identifier
    // afterwards.
    ASSERT_TRUE(waitUntil([&] { return launched.size() == 2; })) << "launches seen: " << launched.size();

    const auto blocked = named(launched, QStringLiteral("test.tarnwick.Notes"));
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->localizedName, QStringLiteral("Probe Notes"));
    // No process id is known for these windows, which is why these tests find applications by
    // identifier.
    EXPECT_EQ(blocked->processId, 0);
    EXPECT_TRUE(blocked->isRegular);
    // Hidden before anyone heard of it, on the workspace's own thread.
    EXPECT_TRUE(blocked->isHidden);
    EXPECT_TRUE(ruleOffMainThread);
    // Without an entry, the app id lower-cased, as a window class would be; not blocked.
    const auto free = named(launched, QStringLiteral("probe-free"));
    ASSERT_TRUE(free);
    EXPECT_FALSE(free->isHidden);
    EXPECT_EQ(workspace->runningApplications().size(), 2);
}

TEST_F(WlrDesktopWorkspaceTest, QuitsAnApplicationByClosingItsWindows)
{
    QProcess* client = desktop->launchWindow(QStringLiteral("probe-quit"));
    ASSERT_TRUE(client);
    ASSERT_TRUE(waitUntil([&] { return named(launched, QStringLiteral("probe-quit")).has_value(); }));

    EXPECT_TRUE(workspace->terminate(*named(launched, QStringLiteral("probe-quit"))));
    EXPECT_TRUE(waitUntil([&] { return client->state() == QProcess::NotRunning; }))
        << "the client still runs";
    EXPECT_TRUE(waitUntil([&] { return workspace->runningApplications().isEmpty(); }));
}

TEST_F(WlrDesktopWorkspaceTest, ReportsTheActivatedWindowFrontmostAndBringsOneBack)
{
    ASSERT_TRUE(desktop->launchWindow(QStringLiteral("probe-first")));
    // Waiting here fixes the order: the second window is launched only once the first has been
    // active, so the second must end up in front.
    ASSERT_TRUE(waitUntil([&] { return named(activated, QStringLiteral("probe-first")).has_value(); }));
    ASSERT_TRUE(desktop->launchWindow(QStringLiteral("probe-second")));
    ASSERT_TRUE(waitUntil([&] { return named(activated, QStringLiteral("probe-second")).has_value(); }));
    ASSERT_TRUE(workspace->frontmostApplication());
    EXPECT_EQ(workspace->frontmostApplication()->identifier, QStringLiteral("probe-second"));
    EXPECT_EQ(desktop->focusedAppId(), QStringLiteral("probe-second"));

    // The launch already recorded an activation of "probe-first"; left in the list, it would
    // satisfy the wait below at once.
    activated.clear();
    const auto first = named(workspace->runningApplications(), QStringLiteral("probe-first"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(workspace->activate(*first));
    ASSERT_TRUE(waitUntil([&] { return named(activated, QStringLiteral("probe-first")).has_value(); }));
    EXPECT_EQ(workspace->frontmostApplication()->identifier, QStringLiteral("probe-first"));
    EXPECT_EQ(desktop->focusedAppId(), QStringLiteral("probe-first"));
}

TEST_F(WlrDesktopWorkspaceTest, IdleTimeRisesWhileNoInputArrives)
{
    // The headless compositor has no input devices: the user is idle from the start.
    const tarnwick::SystemClock clock;
    // The threshold is in milliseconds: 100 here means that the first idle time above zero is at
    // least 0.1 seconds, as checked below.
    const auto idle = ExtIdleNotifyTime::open(desktop->socketPath(), clock, 100);
    if (!idle)
        GTEST_SKIP() << "this sway offers no idle notification (ext-idle-notify-v1 came with sway 1.8)";
    ASSERT_TRUE(waitUntil([&] { return idle->seconds().value_or(0.0) > 0.0; }));
    const double first = *idle->seconds();
    EXPECT_GE(first, 0.1);
    // The time must go on growing, not stay at the value first reported.
    EXPECT_TRUE(waitUntil([&] { return *idle->seconds() > first; }));
}

TEST(WlrToplevelWorkspaceOpen, WithoutACompositorAnswersATypedError)
{
    try {
        WlrToplevelWorkspace::open({ QStringLiteral("/nonexistent/tarnwick-no-compositor"), {}, {} });
        // Reached only if open returns. It records a failure and throws nothing by default, so the
        // handler below cannot swallow it.
        FAIL() << "connected to a compositor that does not exist";
    } catch (const PlatformUnavailableError& error) {
        EXPECT_EQ(error.service(), QStringLiteral("workspace"));
    }
}

} // namespace
