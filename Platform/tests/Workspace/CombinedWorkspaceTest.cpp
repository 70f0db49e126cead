/*
 * Checks how one workspace is made out of an X11 side and a Wayland side, both played by fakes.
 * Tests launch or activate applications on a fake and then look at what the combined workspace
 * lists and signals. Requests travel the other way, from the combined workspace to the side that
 * owns the window. Handles from the Wayland side carry a tag bit on the outside, which keeps the
 * two number ranges apart and selects the side.
 */
#include "Platform/Workspace/CombinedWorkspace.h"

#include "Platform/testing/FakeWorkspace.h"

#include <gtest/gtest.h>

using namespace tarnwick::platform;

namespace {

RunningApplication program(const QString& identifier, quint64 handle, qint32 processId = 0)
{
    RunningApplication application;
    application.identifier = identifier;
    application.handle = handle;
    application.processId = processId;
    application.isRegular = true;
    return application;
}

class CombinedWorkspaceTest : public ::testing::Test
{
protected:
    // The raw pointers are taken before the move, because the combined workspace owns both sides
    // afterwards. They stay valid as long as it lives. The signals are connected here so that
    // launches made by a test are recorded from the first one.
    CombinedWorkspaceTest()
    {
        auto x11Side = std::make_unique<FakeWorkspace>();
        auto waylandSide = std::make_unique<FakeWorkspace>();
        x11 = x11Side.get();
        wayland = waylandSide.get();
        combined = std::make_unique<CombinedWorkspace>(std::move(x11Side), std::move(waylandSide));
        QObject::connect(combined.get(), &Workspace::applicationLaunched,
            [this](const RunningApplication& app) { launched << app; });
        QObject::connect(combined.get(), &Workspace::applicationActivated,
            [this](const RunningApplication& app) { activated << app; });
    }

    static constexpr quint64 tag = CombinedWorkspace::waylandTag;
    FakeWorkspace* x11 = nullptr;
    FakeWorkspace* wayland = nullptr;
    std::unique_ptr<CombinedWorkspace> combined;
    QList<RunningApplication> launched;
    QList<RunningApplication> activated;
};

TEST_F(CombinedWorkspaceTest, ListsEachWindowOnceAndSendsRequestsToTheSideThatOwnsIt)
{
    // Launched with handle 0 and process id 4100, this application is listed below under handle
    // 4100.
    x11->launch(program(QStringLiteral("org.example.Editor"), 0, 4100));
    wayland->launch(program(QStringLiteral("org.example.Notes"), 1));
    // The compositor's own entry for the editor's XWayland window.
    wayland->launch(program(QStringLiteral("org.example.Editor"), 2));

    const QList<RunningApplication> listed = combined->runningApplications();
    // Three launches give two entries and two signals, as the editor is reported by both sides and
    // its X11 entry is the one kept.
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].handle, 4100u);
    EXPECT_EQ(listed[1].identifier, QStringLiteral("org.example.Notes"));
    EXPECT_EQ(listed[1].handle, 1 | tag);
    ASSERT_EQ(launched.size(), 2);
    EXPECT_EQ(launched[1].handle, 1 | tag);

    EXPECT_TRUE(combined->hide(listed[1]));
    EXPECT_TRUE(combined->terminate(listed[1]));
    EXPECT_TRUE(combined->activate(listed[1]));
    // The tag is taken off on the way in: the caller passes 1 | tag and the Wayland side receives
    // 1.
    EXPECT_EQ(wayland->hideRequests, QList<quint64> { 1 });
    EXPECT_EQ(wayland->terminateRequests, QList<quint64> { 1 });
    EXPECT_EQ(wayland->activateRequests, QList<quint64> { 1 });
    EXPECT_TRUE(x11->hideRequests.isEmpty());

    EXPECT_TRUE(combined->hide(listed[0]));
    EXPECT_EQ(x11->hideRequests, QList<quint64> { 4100 });
    // Still the one request from before, so hiding the editor did not reach the Wayland side too.
    EXPECT_EQ(wayland->hideRequests.size(), 1);
}

TEST_F(CombinedWorkspaceTest, FrontmostComesFromTheSideThatLastReportedAnActivation)
{
    x11->launch(program(QStringLiteral("org.example.Editor"), 0, 4100));
    wayland->launch(program(QStringLiteral("org.example.Notes"), 1));
    wayland->launch(program(QStringLiteral("org.example.Editor"), 2));

    // Frontmost is checked after each change of side, so a fixed preference for either one would
    // fail.
    x11->activate(4100);
    ASSERT_TRUE(combined->frontmostApplication());
    EXPECT_EQ(combined->frontmostApplication()->handle, 4100u);

    // X11 still names its last active window while a native one has the focus.
    wayland->activate(1);
    ASSERT_TRUE(combined->frontmostApplication());
    EXPECT_EQ(combined->frontmostApplication()->handle, 1 | tag);

    // The XWayland window coming forward is told by the X11 side, not twice.
    activated.clear();
    wayland->activate(2);
    EXPECT_TRUE(activated.isEmpty());
    x11->activate(4100);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(combined->frontmostApplication()->handle, 4100u);
}

TEST_F(CombinedWorkspaceTest, BothSidesHideOnSightAndRestoreTheirOwnWindows)
{
    QList<quint64> asked;
    combined->setHideOnSight([&](const RunningApplication& app) {
        asked << app.handle;
        return true;
    });
    ASSERT_TRUE(x11->hideOnSight && wayland->hideOnSight);
    // Calls the installed functions directly, as each side would on seeing a new window. The
    // Wayland handle 3 must reach the caller as 3 | tag, so that the caller can use it in later
    // requests.
    x11->hideOnSight(program(QStringLiteral("a"), 4100, 4100));
    wayland->hideOnSight(program(QStringLiteral("b"), 3));
    EXPECT_EQ(asked, (QList<quint64> { 4100, 3 | tag }));

    // An empty function has to clear the one installed on the side as well; a wrapper left around
    // it would still test as set.
    combined->setHideOnSight({});
    EXPECT_FALSE(wayland->hideOnSight);

    x11->hideWindows({ 77 });
    combined->adoptHiddenWindows({ 78 });
    // Adopted windows arrive at the X11 side with their handles unchanged, and the combined list
    // of hidden windows equals that side's list.
    EXPECT_EQ(x11->adoptedWindows, QList<quint64> { 78 });
    EXPECT_EQ(combined->hiddenWindows(), x11->hiddenWindows());
    // Restoring goes to both sides, since either may have hidden windows of its own.
    combined->restoreHiddenWindows();
    EXPECT_EQ(x11->restoreRequests, 1);
    EXPECT_EQ(wayland->restoreRequests, 1);
}

} // namespace
