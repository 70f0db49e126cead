/*
 * Checks that calls given to a BrowserScriptWorker run one after another on a thread other than
 * the caller's, and that answers, refusals and failures reach the caller. A worker is built over a
 * scripting object and hands back a QCoro task per call; the call starts before anyone awaits it,
 * and test::run later takes the task to its outcome. ThreadProbe measures thread and overlap,
 * while FakeBrowserScripting can hold a call so that a test decides what is in progress when a
 * worker is released or destroyed.
 */
#include "Platform/Browser/BrowserScriptWorker.h"
#include "Platform/testing/BrowserScriptingFake.h"
#include "TestSupport/TestSupport.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::platform;

namespace {

// Records where and how many at once the calls run.
class ThreadProbe final : public BrowserScripting
{
public:
    TabListOutcome listTabs(const QString&) override
    {
        enter();
        return TabListOutcome::answered({});
    }
    CloseTabOutcome closeTab(const QString&, int, int, const QString&) override
    {
        return CloseTabOutcome::answered(false);
    }
    FrontTabOutcome frontTab(const QString&) override { return FrontTabOutcome::answered(std::nullopt); }
    IncognitoAccessOutcome incognitoAccess(const QString&) override
    {
        return IncognitoAccessOutcome::answered(false);
    }

    std::atomic<QThread*> thread { nullptr };
    std::atomic<int> running { 0 };
    std::atomic<int> mostAtOnce { 0 };

private:
    void enter()
    {
        thread = QThread::currentThread();
        // The counter is raised before the peak is taken: a second call entering before the first
        // leaves would read 2 here and lift mostAtOnce to 2, while calls in sequence each read 1.
        const int now = ++running;
        mostAtOnce = std::max(mostAtOnce.load(), now);
        // Gives another thread the chance to enter while running is still raised, so that
        // overlapping calls are more likely to show up.
        QThread::yieldCurrentThread();
        --running;
    }
};

TEST(BrowserScriptWorker, RunsCallsOneAtATimeOffTheMainThread)
{
    auto probe = std::make_shared<ThreadProbe>();
    BrowserScriptWorker worker(*probe, QStringLiteral("tabs"));
    // Twenty listings are started before the first is awaited, so the worker has calls to queue;
    // awaiting each inside the first loop would leave nothing that could overlap.
    std::vector<QCoro::Task<TabListOutcome>> tasks;
    for (int i = 0; i < 20; ++i)
        tasks.push_back(worker.listTabs(QStringLiteral("chromium")));
    for (auto& task : tasks)
        EXPECT_EQ(test::run(std::move(task)).status, BrowserStatus::answered);
    EXPECT_NE(probe->thread.load(), QThread::currentThread());
    EXPECT_EQ(probe->mostAtOnce.load(), 1);
}

TEST(BrowserScriptWorker, PassesAnswersRefusalsAndFailuresThrough)
{
    auto fake = std::make_shared<FakeBrowserScripting>();
    fake->setTabs(QStringLiteral("chromium"),
        { { 1, 1, QStringLiteral("https://a/") }, { 1, 2, QStringLiteral("https://b/") },
            { 1, 3, QStringLiteral("https://c/") } });
    fake->setStatus(QStringLiteral("opera"), BrowserStatus::refused);
    fake->setStatus(QStringLiteral("firefox"), BrowserStatus::failed);
    BrowserScriptWorker worker(*fake, QStringLiteral("tabs"));

    EXPECT_EQ(test::run(worker.listTabs(QStringLiteral("chromium"))).value.size(), 3);
    EXPECT_FALSE(
        test::run(worker.closeTab(QStringLiteral("chromium"), 1, 2, QStringLiteral("https://moved/"))).value);
    EXPECT_TRUE(
        test::run(worker.closeTab(QStringLiteral("chromium"), 1, 2, QStringLiteral("https://b/"))).value);
    EXPECT_EQ(fake->tabs(QStringLiteral("chromium")),
        (QList<BrowserTab> {
            { 1, 1, QStringLiteral("https://a/") }, { 1, 2, QStringLiteral("https://c/") } }));
    EXPECT_EQ(test::run(worker.frontTab(QStringLiteral("chromium"))).value,
        (BrowserTab { 1, 1, QStringLiteral("https://a/") }));
    EXPECT_EQ(test::run(worker.listTabs(QStringLiteral("opera"))).status, BrowserStatus::refused);
    EXPECT_EQ(test::run(worker.frontTab(QStringLiteral("firefox"))).status, BrowserStatus::failed);
    // Two listings, two closings and two front-tab questions make 6, so the refused, failed and
    // mismatched calls reached the fake as well.
    EXPECT_EQ(fake->calls().size(), 6);
}

TEST(BrowserScriptWorker, TwoWorkersDoNotWaitForEachOther)
{
    auto fake = std::make_shared<FakeBrowserScripting>();
    fake->setFrontTab(QStringLiteral("chromium"), BrowserTab { 1, 1, QStringLiteral("https://a/") });
    BrowserScriptWorker tabs(*fake, QStringLiteral("tabs"));
    BrowserScriptWorker front(*fake, QStringLiteral("front"));

    fake->hold();
    auto held = tabs.listTabs(QStringLiteral("chromium"));
    ASSERT_TRUE(test::spinUntil([&] { return fake->waitingCalls() == 1; }));
    fake->release();
    fake->hold();
    // The held listing's worker is busy only with it; the other worker still answers.
    auto stuck = tabs.listTabs(QStringLiteral("chromium"));
    ASSERT_TRUE(test::spinUntil([&] { return fake->waitingCalls() == 1; }));
    fake->release();
    EXPECT_EQ(test::run(std::move(held)).status, BrowserStatus::answered);
    EXPECT_EQ(test::run(std::move(stuck)).status, BrowserStatus::answered);
    EXPECT_EQ(test::run(front.frontTab(QStringLiteral("chromium"))).value->url, QStringLiteral("https://a/"));
}

TEST(BrowserScriptWorker, StoppingSettlesTheCallInProgressAndThoseWaiting)
{
    auto fake = std::make_shared<FakeBrowserScripting>();
    fake->hold();
    auto worker = std::make_unique<BrowserScriptWorker>(*fake, QStringLiteral("tabs"));
    auto running = worker->listTabs(QStringLiteral("chromium"));
    std::vector<QCoro::Task<FrontTabOutcome>> queued;
    for (int i = 0; i < 5; ++i)
        queued.push_back(worker->frontTab(QStringLiteral("chromium")));
    ASSERT_TRUE(test::spinUntil([&] { return fake->waitingCalls() == 1; }));
    // The fake is still holding the listing and is not released here, so the destructor itself has
    // to settle that call and the five behind it. The tasks outlive the worker and are awaited
    // only afterwards.
    worker.reset();
    EXPECT_EQ(test::run(std::move(running)).status, BrowserStatus::failed);
    for (auto& task : queued)
        EXPECT_EQ(test::run(std::move(task)).status, BrowserStatus::failed);
    // Only the listing got as far as the fake; the five queued questions were failed without being
    // asked.
    EXPECT_EQ(fake->calls().size(), 1);
}

} // namespace
