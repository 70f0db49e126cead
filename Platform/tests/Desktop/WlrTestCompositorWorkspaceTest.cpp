// Runs the wlroots workspace against our own headless compositor, which really minimises (sway 1.7
// ignores minimise requests), with a real native Wayland client (the Qt test window). The compositor
// reports its own times, which the hide benchmark reads. Skipped where it was not built.
#include "Platform/Workspace/Wayland/WlrToplevelWorkspace.h"
#include "Platform/testing/WlrTestCompositor.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tarnwick::platform;
using tarnwick::test::waitUntil;

namespace {

class WlrTestCompositorWorkspaceTest : public tarnwick::test::TempDirTest
{
protected:
    void SetUp() override
    {
        compositor = std::make_unique<WlrTestCompositor>();
        switch (compositor->start()) {
        case WlrTestCompositor::Availability::ready:
            break;
        case WlrTestCompositor::Availability::unavailable:
            GTEST_SKIP() << qPrintable(compositor->message());
        case WlrTestCompositor::Availability::failed:
            FAIL() << qPrintable(compositor->message());
        }
        const QString folder = path(QStringLiteral("applications"));
        QDir().mkpath(folder);
        QFile entry(folder + QStringLiteral("/test.tarnwick.Notes.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(
            "[Desktop Entry]\nType=Application\nName=Probe Notes\nStartupWMClass=probe-notes\nExec=true\n");
        entry.close();
        workspace = WlrToplevelWorkspace::open({ compositor->socketPath(), { folder }, {} });
    }

    void TearDown() override
    {
        workspace.reset();
        compositor.reset();
    }

    std::optional<RunningApplication> running(const QString& identifier) const
    {
        for (const RunningApplication& app : workspace->runningApplications()) {
            if (app.identifier == identifier)
                return app;
        }
        return std::nullopt;
    }

    // The app id of the window the compositor last gave the keyboard to.
    QString lastFocused() const
    {
        const QList<WlrTestCompositor::Event>& events = compositor->events();
        for (auto it = events.crbegin(); it != events.crend(); ++it) {
            if (it->kind == QStringLiteral("focused"))
                return it->appId();
        }
        return {};
    }

    std::unique_ptr<WlrTestCompositor> compositor;
    std::unique_ptr<WlrToplevelWorkspace> workspace;
};

TEST_F(WlrTestCompositorWorkspaceTest, MinimisesABlockedWindowBeforeItDrawsAgainAndBringsItBack)
{
    const QString blocked = QStringLiteral("probe-notes");
    const QString free = QStringLiteral("probe-free");
    workspace->setHideOnSight([](const RunningApplication& app) {
        return app.identifier == QStringLiteral("test.tarnwick.Notes");
    });
    ASSERT_TRUE(compositor->launchWindow(free)) << qPrintable(compositor->message());
    ASSERT_TRUE(waitUntil([&] { return compositor->last(QStringLiteral("rendered"), free).has_value(); }));
    ASSERT_TRUE(compositor->launchWindow(blocked)) << qPrintable(compositor->message());
    ASSERT_TRUE(waitUntil([&] { return compositor->last(QStringLiteral("minimised"), blocked).has_value(); }))
        << "the compositor never minimised the blocked window";

    // How soon, on the compositor's clock, is measured by WaylandWindowHideBench against a window that
    // minimises itself; a time bound here would fail on a busy machine. The figure is kept in the report.
    const WlrTestCompositor::Event minimised = *compositor->last(QStringLiteral("minimised"), blocked);
    EXPECT_EQ(minimised.values.value(QStringLiteral("by")), QStringLiteral("foreign"));
    RecordProperty("minimised_after_map_us", int(minimised.number(QStringLiteral("after_map_us"))));
    EXPECT_FALSE(compositor->last(QStringLiteral("minimised"), free)) << "a window of no blocked group";
    // The compositor's handle says minimised too.
    EXPECT_TRUE(waitUntil([&] {
        const auto notes = running(QStringLiteral("test.tarnwick.Notes"));
        return notes && notes->isHidden;
    })) << "the workspace never saw the window minimised";
    ASSERT_TRUE(running(free));
    EXPECT_FALSE(running(free)->isHidden);
    // Minimised, it is no longer drawn and the keyboard went back to the other window.
    EXPECT_TRUE(waitUntil([&] { return lastFocused() == free; })) << qPrintable(lastFocused());
    const int drawnBefore = compositor->count(QStringLiteral("rendered"), blocked);
    // Frames drawn since (a third window's) leave it out.
    const QString later = QStringLiteral("probe-later");
    ASSERT_TRUE(compositor->launchClient(later)) << qPrintable(compositor->message());
    ASSERT_TRUE(waitUntil([&] { return compositor->last(QStringLiteral("rendered"), later).has_value(); }));
    EXPECT_EQ(compositor->count(QStringLiteral("rendered"), blocked), drawnBefore);

    // "5 More Minutes": the rule lets it be, and activating brings it back in front, drawn again.
    workspace->setHideOnSight({});
    EXPECT_TRUE(workspace->activate(*running(QStringLiteral("test.tarnwick.Notes"))));
    ASSERT_TRUE(waitUntil([&] {
        return compositor->count(QStringLiteral("rendered"), blocked) > drawnBefore;
    })) << "the window was not drawn again";
    EXPECT_EQ(compositor->count(QStringLiteral("restored"), blocked), 1);
    EXPECT_EQ(lastFocused(), blocked);
    EXPECT_TRUE(waitUntil([&] {
        const auto frontmost = workspace->frontmostApplication();
        return frontmost && frontmost->identifier == QStringLiteral("test.tarnwick.Notes")
            && !frontmost->isHidden;
    })) << "the workspace did not see it back in front";
}

} // namespace
