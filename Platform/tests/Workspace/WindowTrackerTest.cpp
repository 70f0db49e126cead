/*
 * Drives a WindowTracker through plain lists of WindowState, with no window system or real
 * processes behind it. The fixture supplies the two callbacks the tracker depends on, one that
 * names an application from a window and one that says whether a process still runs, so a test can
 * count namings and end a process at will. Each test first calls reset to set the starting state,
 * then feeds update or setActiveWindow and checks the changes they return, or reads the state back
 * through applications, frontmost and windowsOf.
 */
#include "Platform/Workspace/WindowTracker.h"

#include <gtest/gtest.h>

using namespace tarnwick::platform;

namespace {

// Builds a window whose instance and class come from the pid alone, so two windows of pid 10 both
// carry "Class10" and can only be told apart by id.
WindowState window(quint64 id, qint32 pid, bool hidden = false, bool normal = true)
{
    return WindowState { id, pid, QStringLiteral("inst%1").arg(pid), QStringLiteral("Class%1").arg(pid),
        normal, hidden };
}

QStringList identifiers(const QList<RunningApplication>& apps)
{
    QStringList ids;
    for (const RunningApplication& app : apps)
        ids << app.identifier;
    return ids;
}

class WindowTrackerTest : public ::testing::Test
{
protected:
    // Stands in for the process table. The tracker's second callback reads it at the moment of
    // asking, so removing a pid here ends that process without telling the tracker.
    QSet<qint32> alive { 10, 20, 30 };
    int resolutions = 0;
    // Lower-cases the class for the identifier and leaves the name as it is, so "Class10" gives
    // "class10" and "Class10" and a test notices if the two are swapped.
    WindowTracker tracker { [this](const WindowState& w) {
                               ++resolutions;
                               return WindowTracker::Details { w.wmClass.toLower(), w.wmClass };
                           },
        [this](qint32 pid) { return alive.contains(pid); } };
};

TEST_F(WindowTrackerTest, GroupsWindowsByProcessAndKeepsUnknownProcessesApart)
{
    // Windows 1 and 3 share pid 10 and become one application; windows 4 and 5 have pid 0, which
    // names no process, so each stands alone: five windows, four applications.
    tracker.reset(
        { window(1, 10), window(2, 20, false, false), window(3, 10, true), window(4, 0), window(5, 0) },
        std::nullopt);
    const QList<RunningApplication> apps = tracker.applications();
    ASSERT_EQ(apps.size(), 4);
    EXPECT_EQ(apps[0].processId, 10);
    EXPECT_EQ(apps[0].handle, 10u);
    EXPECT_EQ(apps[0].identifier, QStringLiteral("class10"));
    EXPECT_EQ(apps[0].localizedName, QStringLiteral("Class10"));
    EXPECT_TRUE(apps[0].isRegular);
    EXPECT_FALSE(apps[0].isHidden) << "one of its windows is still shown";
    EXPECT_FALSE(apps[1].isRegular) << "only a utility window";
    EXPECT_EQ(apps[2].processId, 0);
    EXPECT_NE(apps[2].handle, apps[3].handle);
    // A pid is 32 bits wide, so a handle from 2^32 upwards cannot equal the handle of an
    // application known by its pid.
    EXPECT_GE(apps[2].handle, quint64(1) << 32);
    EXPECT_EQ(tracker.windowsOf(10).size(), 2);
    // One naming for each application, not for each window: pid 10 is named once for its two
    // windows.
    EXPECT_EQ(resolutions, 4);
}

TEST_F(WindowTrackerTest, HiddenMeansEveryOrdinaryWindowIsHidden)
{
    struct Case
    {
        QList<WindowState> windows;
        bool hidden;
    };
    // Utility windows are ignored as long as the application has an ordinary one. The last two
    // cases have nothing but a utility window, and then that window decides.
    const Case cases[] = {
        { { window(1, 10, true), window(2, 10, true) }, true },
        { { window(1, 10, true), window(2, 10, false) }, false },
        // A helper window left on screen does not keep a hidden application visible.
        { { window(1, 10, true), window(2, 10, false, false) }, true },
        { { window(2, 10, true, false) }, true },
        { { window(2, 10, false, false) }, false },
    };
    for (const Case& c : cases) {
        tracker.reset(c.windows, std::nullopt);
        EXPECT_EQ(tracker.applications().value(0).isHidden, c.hidden);
    }
}

TEST_F(WindowTrackerTest, ReportsLaunchesOnlyForNewProcesses)
{
    tracker.reset({ window(1, 10) }, std::nullopt);
    // Window 2 is new but belongs to the running pid 10, so only pid 20 counts as launched.
    auto changes = tracker.update({ window(1, 10), window(2, 10), window(3, 20) });
    EXPECT_EQ(identifiers(changes.launched), QStringList { QStringLiteral("class20") });

    // The process closes its last window and opens another: it was running all along.
    changes = tracker.update({ window(1, 10) });
    EXPECT_TRUE(changes.isEmpty());
    changes = tracker.update({ window(1, 10), window(4, 20) });
    EXPECT_TRUE(changes.launched.isEmpty());

    // Once the process is gone, a new one with that id is a launch.
    tracker.update({ window(1, 10) });
    // The update between the removal and the return matters: it is when the tracker can notice
    // that pid 20 has ended. Without it, the pid would look like the same run with a new window.
    alive.remove(20);
    tracker.update({ window(1, 10) });
    alive.insert(20);
    changes = tracker.update({ window(1, 10), window(5, 20) });
    EXPECT_EQ(changes.launched.size(), 1);
    // One naming for pid 10 and two for pid 20, whose second run is named afresh.
    EXPECT_EQ(resolutions, 3) << "named once per process run";
}

TEST_F(WindowTrackerTest, ReportsActivationWhenAnotherApplicationComesToTheFront)
{
    tracker.reset({ window(1, 10), window(2, 10), window(3, 20) }, 1);
    EXPECT_TRUE(tracker.setActiveWindow(2).isEmpty()) << "same application";
    auto changes = tracker.setActiveWindow(3);
    ASSERT_EQ(changes.activated.size(), 1);
    EXPECT_EQ(changes.activated[0].processId, 20);
    EXPECT_EQ(tracker.frontmost()->processId, 20);

    // No active window clears the frontmost application, which is why window 3 counts as an
    // activation again on the next line but one.
    EXPECT_TRUE(tracker.setActiveWindow(std::nullopt).isEmpty());
    EXPECT_FALSE(tracker.frontmost());
    EXPECT_EQ(tracker.setActiveWindow(3).activated.size(), 1) << "back from the desktop";
}

TEST_F(WindowTrackerTest, AWindowActivatedBeforeItIsListedIsLaunchedThenActivated)
{
    tracker.reset({ window(1, 10) }, 1);
    // Window 7 is in no list yet, so there is no application to report. The tracker still
    // remembers it as active, and the next update that lists it yields both the launch and the
    // activation.
    EXPECT_TRUE(tracker.setActiveWindow(7).isEmpty());
    const auto changes = tracker.update({ window(1, 10), window(7, 30) });
    ASSERT_EQ(changes.launched.size(), 1);
    ASSERT_EQ(changes.activated.size(), 1);
    EXPECT_EQ(changes.activated[0].processId, 30);
}

TEST_F(WindowTrackerTest, ReportsUnhidingOnceWhenAHiddenApplicationShowsAWindow)
{
    tracker.reset({ window(1, 10, true), window(2, 10, true), window(3, 20, true) }, std::nullopt);
    // One shown window is enough to make pid 10 visible, although window 2 stays hidden. When
    // window 2 follows, the application is visible already and nothing more is reported.
    auto changes = tracker.update({ window(1, 10, false), window(2, 10, true), window(3, 20, true) });
    ASSERT_EQ(changes.unhidden.size(), 1);
    EXPECT_EQ(changes.unhidden[0].processId, 10);
    EXPECT_FALSE(changes.unhidden[0].isHidden);
    changes = tracker.update({ window(1, 10, false), window(2, 10, false), window(3, 20, true) });
    EXPECT_TRUE(changes.unhidden.isEmpty());
}

TEST_F(WindowTrackerTest, MarksApplicationsWhoseProcessEndedAsTerminated)
{
    tracker.reset({ window(1, 10), window(2, 20) }, std::nullopt);
    // No update follows: applications must ask about the process when it is called, not repeat
    // what it knew at reset.
    alive.remove(20);
    const QList<RunningApplication> apps = tracker.applications();
    EXPECT_FALSE(apps[0].isTerminated);
    EXPECT_TRUE(apps[1].isTerminated);
}

} // namespace

TEST_F(WindowTrackerTest, AnApplicationHasAPrivateWindowWhileAnyOfItsWindowsIsOne)
{
    WindowState privateWindow = window(2, 10);
    privateWindow.isPrivate = true;
    tracker.reset({ window(1, 10), privateWindow, window(3, 20) }, std::nullopt);
    for (const RunningApplication& app : tracker.applications())
        EXPECT_EQ(app.hasPrivateWindow, app.processId == 10) << app.processId;

    // The private window is gone from the list while pid 10 lives on through window 1, so the mark
    // has to be worked out again from the windows that remain.
    tracker.update({ window(1, 10), window(3, 20) });
    for (const RunningApplication& app : tracker.applications())
        EXPECT_FALSE(app.hasPrivateWindow) << app.processId;
}
