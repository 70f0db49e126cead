/*
 * Checks how a BrowserTabBlocker picks tabs, closes them and reports, first with tables for the
 * address rules, then with a blocker polling fake browsers. Polls are asynchronous: a test sets up
 * tabs, triggers a poll by a start, a browser launch or a fired timer, waits for settled(), then
 * reads the recorded calls and the collected signals. Holding the fake keeps a listing in flight,
 * so the blocker can be stopped, restarted or destroyed meanwhile. Running means a session exists,
 * ticking that its timer is active, polling that a poll is under way.
 */
#include "TarnwickApp/Blocking/BrowserTabBlocker.h"

#include "Platform/testing/BrowserScriptingFake.h"
#include "Platform/testing/FakeWorkspace.h"
#include "TarnwickApp/TimeLimits/HostMatching.h"
#include "TarnwickCore/Clock.h"
#include "TestSupport/TestSupport.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using platform::BrowserStatus;
using platform::BrowserTab;
using platform::FakeBrowserScripting;
using platform::FakeWorkspace;
using platform::RunningApplication;
using Call = FakeBrowserScripting::Call;

namespace {

const QString kChrome = QStringLiteral("google-chrome");
const QString kChromium = QStringLiteral("chromium");
const QString kFirefox = QStringLiteral("firefox");

QStringList sites(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

// An address is a candidate only with the scheme http or https and a host. After that an
// always-allowed site keeps the tab open, and last the listed sites decide: a match closes under a
// block list, the lack of one closes under an allow list.
TEST(BrowserTabRules, ShouldClose)
{
    using enum AppGroupBlockingType;
    struct Case
    {
        const char* url;
        AppGroupBlockingType type;
        QStringList listed;
        QStringList allowed;
        bool close;
    };
    // Sites match whole labels from the right, so example.com covers news.example.com but not
    // notexample.com. Always-allowed is not weighed by how exact it is: a.example.com is listed,
    // yet allowing example.com keeps it open.
    const Case cases[] = {
        { "https://example.com/page", block, sites({ "example.com" }), {}, true },
        { "http://example.com", block, sites({ "example.com" }), {}, true },
        { "HTTPS://EXAMPLE.COM/", block, sites({ "example.com" }), {}, true },
        { "https://news.example.com/a", block, sites({ "example.com" }), {}, true },
        { "https://www.example.com/", block, sites({ "example.com" }), {}, true },
        { "https://notexample.com/", block, sites({ "example.com" }), {}, false },
        { "https://other.org/", block, sites({ "example.com" }), {}, false },
        // A site written with a scheme, "www." and slashes means the bare domain.
        { "https://mail.example.com/", block, sites({ "https://www.example.com/" }), {}, true },
        { "https://example.com/", block, sites({ " http://example.com// " }), {}, true },
        // A site that names a path closes nothing.
        { "https://example.com/news", block, sites({ "example.com/news" }), {}, false },
        // Other schemes are never closed.
        { "file:///home/user/example.com.html", allow, {}, {}, false },
        { "about:blank", allow, {}, {}, false },
        { "chrome://settings", allow, {}, {}, false },
        { "ftp://example.com/", block, sites({ "example.com" }), {}, false },
        { "", allow, {}, {}, false },
        { "https:///nohost", allow, {}, {}, false },
        // Allow-list sessions close everything outside the lists.
        { "https://docs.example.com/", allow, sites({ "example.com" }), {}, false },
        { "https://video.site/", allow, sites({ "example.com" }), {}, true },
        { "https://video.site/", allow, sites({ "example.com" }), sites({ "video.site" }), false },
        // Always-allowed wins over the session's block list.
        { "https://example.com/", block, sites({ "example.com" }), sites({ "www.example.com" }), false },
        { "https://a.example.com/", block, sites({ "a.example.com" }), sites({ "example.com" }), false },
        // An empty site matches nothing.
        { "https://example.com/", block, sites({ "", "/", "www." }), {}, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            BrowserTabBlocker::shouldClose(QString::fromLatin1(c.url), c.type, c.listed, c.allowed), c.close)
            << c.url << " listed " << c.listed.join(u',').toStdString();
    }
}

TEST(BrowserTabRules, HostMatchesAndHostMatchesSite)
{
    struct Case
    {
        const char* host;
        const char* site;
        bool tab; // hostMatches
        bool site_; // hostMatchesSite
    };
    const Case cases[] = {
        { "example.com", "example.com", true, true },
        { "a.b.example.com", "Example.COM", true, true },
        { "example.com", "www.example.com", true, true },
        { "www.example.com", "example.com", true, true },
        { "badexample.com", "example.com", false, false },
        { "example.com", "https://example.com/path", false, true },
        { "example.com", "http://www.example.com", true, true },
        { "example.com", "", false, false },
        { "example.com", "https://", false, false },
        { "example.co", "example.com", false, false },
    };
    for (const Case& c : cases) {
        const QString host = QString::fromLatin1(c.host);
        const QString site = QString::fromLatin1(c.site);
        EXPECT_EQ(BrowserTabBlocker::hostMatches(host, site), c.tab) << c.host << " / " << c.site;
        EXPECT_EQ(hostMatchesSite(host, site), c.site_) << c.host << " / " << c.site;
    }
    // The table holds lower-case hosts throughout; this adds a host in mixed case.
    EXPECT_TRUE(hostMatchesSite(QStringLiteral("News.Example.com"), QStringLiteral("example.com")));
}

TEST(BrowserTabRules, BrowserListFollowsTheBrowserTable)
{
    const auto& all = BrowserTabBlocker::Browser::all();
    // Stops the test on an empty table, because first() needs at least one element.
    ASSERT_FALSE(all.isEmpty());
    // The position matters beyond this test: polls go through the browsers in table order, so a
    // new first entry would be asked before this one.
    EXPECT_EQ(all.first().bundleID, kChrome);
    EXPECT_TRUE(all.contains(BrowserTabBlocker::Browser { kFirefox }));
    EXPECT_TRUE(all.contains(BrowserTabBlocker::Browser { kChromium }));
}

class BrowserTabBlockerTest : public ::testing::Test
{
protected:
    BrowserTabBlockerTest()
    {
        // Held by a pointer so that a test can destroy the blocker in the middle of a poll.
        blocker = std::make_unique<BrowserTabBlocker>(workspace, *scripting, timers, clock);
        QObject::connect(blocker.get(), &BrowserTabBlocker::knocked,
            [this](const SessionKnock& knock) { knocks << knock; });
        QObject::connect(
            blocker.get(), &BrowserTabBlocker::automationDenied, [this](const QString& id) { denied << id; });
    }

    // Launches through the workspace, so a blocker that has been started gets the event, while one
    // started later finds the application already running.
    RunningApplication run(const QString& id)
    {
        RunningApplication application;
        application.identifier = id;
        // Ids count up from 100 with the length of the list: the first two applications get 100
        // and 101. They differ as long as nothing has been removed in between.
        application.processId = qint32(100 + workspace.applications.size());
        application.isRegular = false; // the activation policy does not matter here
        return workspace.launch(application);
    }

    // Takes the application out of the list without any event, so the blocker notices at its next
    // tick and not before.
    void quit(const QString& id)
    {
        workspace.applications.removeIf([&](const RunningApplication& app) { return app.identifier == id; });
    }

    // Counts the listings asked of one browser since the test began; the record is not cleared
    // between polls, so expected numbers grow with each one.
    int listed(const QString& id) const
    {
        int count = 0;
        for (const Call& call : scripting->calls(QStringLiteral("listTabs")))
            count += call.browserId == id;
        return count;
    }

    // Waits for the end of the poll in flight and is true at once if there is none. False means
    // the wait ran out, so callers assert on it before they read any results.
    bool settled()
    {
        return test::waitUntil([this] { return !blocker->isPolling(); }, 10000);
    }

    // Starts a block-list session with one site and nothing always-allowed. Called again during a
    // session, it replaces the rules.
    void startBlocking(const char* site) { blocker->start(AppGroupBlockingType::block, sites({ site }), {}); }

    FakeWorkspace workspace;
    std::shared_ptr<FakeBrowserScripting> scripting = std::make_shared<FakeBrowserScripting>();
    ManualTimerFactory timers;
    ManualClock clock;
    // Comes after the fakes it is given, so it is destroyed before them.
    std::unique_ptr<BrowserTabBlocker> blocker;
    QList<SessionKnock> knocks;
    QStringList denied;
};

// A block list without sites could not close a single tab, so start() sets up neither a session
// nor a timer, even with a browser running. The always-allowed site makes no difference, as it can
// only keep tabs open.
TEST_F(BrowserTabBlockerTest, ABlockListWithoutSitesNeverPolls)
{
    run(kChrome);
    blocker->start(AppGroupBlockingType::block, {}, sites({ "example.com" }));
    EXPECT_FALSE(blocker->isRunning());
    EXPECT_FALSE(blocker->rules());
    EXPECT_TRUE(timers.timers().empty());
    EXPECT_TRUE(scripting->calls().isEmpty());
}

TEST_F(BrowserTabBlockerTest, NothingTicksWhileNoBrowserRuns)
{
    run(QStringLiteral("text-editor"));
    startBlocking("example.com");
    EXPECT_TRUE(blocker->isRunning());
    EXPECT_FALSE(blocker->isTicking());
    ASSERT_EQ(timers.timers().size(), 1u);
    // The session owns its timer from the start but leaves it inactive until there is a browser to
    // ask.
    EXPECT_FALSE(timers.timers().front()->isActive());

    // Other applications starting or coming forward wake nothing.
    workspace.activate(run(QStringLiteral("music")).handle);
    workspace.unhide(workspace.applications.first().handle);
    EXPECT_FALSE(blocker->isTicking());
    EXPECT_FALSE(blocker->isPolling());
    EXPECT_TRUE(scripting->calls().isEmpty());

    // Nor does a new session's start.
    blocker->start(AppGroupBlockingType::allow, sites({ "example.com" }), {});
    EXPECT_FALSE(blocker->isTicking());
    EXPECT_TRUE(scripting->calls().isEmpty());
}

TEST_F(BrowserTabBlockerTest, ABrowserStartingMidSessionIsCheckedAtOnceAndTheTicksResume)
{
    startBlocking("example.com");
    // The tabs must be in place before the launch below, because that launch sets off a poll by
    // itself.
    scripting->setTabs(kFirefox, { { 1, 1, QStringLiteral("https://example.com/") } });
    run(kFirefox);
    EXPECT_TRUE(blocker->isTicking());
    ASSERT_TRUE(settled());
    EXPECT_EQ(knocks, QList<SessionKnock> { (SessionKnock { QStringLiteral("example.com"), std::nullopt }) });
    EXPECT_EQ(timers.timers().front()->interval(), BrowserTabBlocker::pollIntervalMs);

    // A second browser is checked at once too, without waiting for the running ticks.
    scripting->setTabs(kChrome, { { 1, 1, QStringLiteral("https://example.com/b") } });
    // No timer is fired here, so the listing can come from the launch alone. Firefox lost its
    // blocked tab in the first poll, which leaves one new knock, from Chrome.
    run(kChrome);
    ASSERT_TRUE(settled());
    EXPECT_EQ(knocks.size(), 2);
    EXPECT_EQ(listed(kChrome), 1);
    EXPECT_EQ(timers.timers().size(), 1u);
}

TEST_F(BrowserTabBlockerTest, TheTicksRestOnceTheLastBrowserQuits)
{
    run(kChrome);
    run(kFirefox);
    startBlocking("example.com");
    ASSERT_TRUE(settled());

    quit(kChrome);
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(blocker->isTicking()) << "one browser still runs";
    // One listing from the start and one from the tick.
    EXPECT_EQ(listed(kFirefox), 2);

    quit(kFirefox);
    // This tick finds no browser left and puts the timer to rest.
    timers.fireAll();
    EXPECT_FALSE(blocker->isTicking());
    timers.fireAll();
    // Chrome was listed once and Firefox twice; the ticks after both had quit added nothing.
    EXPECT_EQ(scripting->calls(QStringLiteral("listTabs")).size(), 3);

    // A browser the session gave up on does not keep them running either.
    scripting->setStatus(kChrome, BrowserStatus::refused);
    run(kChrome);
    // The grace is given in milliseconds and the clock counts seconds. Once it has passed, a
    // refusal is final for the session.
    clock.advance(BrowserTabBlocker::launchGraceMs / 1000.0);
    ASSERT_TRUE(settled());
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_EQ(denied, QStringList { kChrome });
    // Chrome still runs, but it has been given up, so the tick has nobody to ask and the timer
    // rests.
    timers.fireAll();
    EXPECT_FALSE(blocker->isTicking());
}

// Its extension reaches the bridge a moment after the browser's window shows: a refusal in that moment
// must not block the browser whole for the rest of the session.
TEST_F(BrowserTabBlockerTest, ABrowserJustStartedIsDeniedOnlyOnceItsGraceHasPassed)
{
    startBlocking("example.com");
    scripting->setStatus(kChrome, BrowserStatus::refused);
    run(kChrome);
    ASSERT_TRUE(settled());
    // The grace outlasts 4.9 s and is over at 5.0 s. Chrome is asked three times, at the launch,
    // at 4.9 s and at 5.0 s, and the last refusal alone is reported.
    clock.advance(4.9);
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(denied.isEmpty());
    EXPECT_TRUE(blocker->isTicking()) << "tried again at the next tick";

    clock.advance(0.1);
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_EQ(denied, QStringList { kChrome });
    EXPECT_EQ(listed(kChrome), 3);
}

TEST_F(BrowserTabBlockerTest, ABrowserStartingDuringAPollIsCheckedWhenThePollEnds)
{
    run(kChrome);
    scripting->hold();
    startBlocking("example.com");
    // Wait until the listing is really blocked inside the fake; a launch before that point might
    // not fall into a running poll.
    ASSERT_TRUE(test::waitUntil([this] { return scripting->waitingCalls() == 1; }, 10000));
    scripting->setTabs(kFirefox, { { 1, 1, QStringLiteral("https://example.com/") } });
    run(kFirefox);
    scripting->release();
    // Waiting for the knock first makes sure that the second poll has taken place; settled() on
    // its own could answer for the first one.
    ASSERT_TRUE(test::waitUntil([this] { return knocks.size() == 1; }, 10000));
    ASSERT_TRUE(settled());
    EXPECT_EQ(listed(kChrome), 2) << "the poll after it lists every running browser";
    EXPECT_EQ(listed(kFirefox), 1);
}

TEST_F(BrowserTabBlockerTest, StartingAgainWhileAStoppedPollIsInFlightStillTicks)
{
    run(kChrome);
    scripting->hold();
    startBlocking("example.com");
    ASSERT_TRUE(test::waitUntil([this] { return scripting->waitingCalls() == 1; }, 10000));
    // Stopping does not end the held call. The next session starts while the old listing is still
    // out, and must neither take that for its own poll nor stay without ticks.
    blocker->stop();
    scripting->setTabs(kChrome, { { 1, 1, QStringLiteral("https://example.com/") } });
    startBlocking("example.com");
    scripting->release();
    // No timer is fired by hand, so the new session has to reach its tabs without help.
    ASSERT_TRUE(test::waitUntil([this] { return knocks.size() == 1; }, 10000));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(blocker->isTicking());
}

// A browser process may outlive its last window and open a new one later: no launch is seen then.
TEST_F(BrowserTabBlockerTest, ABrowserReopeningAWindowWakesTheTicks)
{
    startBlocking("example.com");
    RunningApplication chrome;
    chrome.identifier = kChrome;
    chrome.processId = 300;
    chrome.handle = 300;
    // Put straight into the list with a handle of its own, as launch() would raise the very event
    // this test must do without.
    workspace.applications << chrome;
    EXPECT_FALSE(blocker->isTicking());
    // With the ticks at rest, a browser coming forward starts them and is polled at once.
    workspace.activate(chrome.handle);
    EXPECT_TRUE(blocker->isTicking());
    ASSERT_TRUE(settled());
    EXPECT_EQ(listed(kChrome), 1);

    // While the ticks run, coming forward adds no poll of its own.
    workspace.activate(chrome.handle);
    EXPECT_FALSE(blocker->isPolling());
    EXPECT_EQ(listed(kChrome), 1);
}

// A site typed with an umlaut must match the ASCII form (xn--) that the address carries, and the
// knock keeps that ASCII form. Tabs 2 and 1 are closed in that order, tab 3 is not listed, and the
// single knock names the host of tab 2.
TEST_F(BrowserTabBlockerTest, ClosesTabsOfSitesInOtherScriptsAndKnocksWithTheirHost)
{
    run(kChrome);
    scripting->setTabs(kChrome,
        { { 1, 1, QStringLiteral("https://www.awww.example.com/") },
            { 1, 2, QStringLiteral("https://www.xn--bcher-kva.de/buch") },
            { 1, 3, QStringLiteral("https://example.org/") } });
    blocker->start(
        AppGroupBlockingType::block, { QString::fromUtf8("bücher.de"), QStringLiteral("example.com") }, {});
    ASSERT_TRUE(settled());

    EXPECT_EQ(scripting->tabs(kChrome).size(), 1);
    // The knock names the first host closed, from the back: only its leading "www." goes.
    EXPECT_EQ(
        knocks, QList<SessionKnock> { (SessionKnock { QStringLiteral("xn--bcher-kva.de"), std::nullopt }) });

    knocks.clear();
    scripting->setTabs(kChrome, { { 1, 1, QStringLiteral("https://www.awww.example.com/") } });
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_EQ(
        knocks, QList<SessionKnock> { (SessionKnock { QStringLiteral("awww.example.com"), std::nullopt }) });
}

// Six tabs, of which three belong to video.site. They go in the order window 2 tab 1, window 1 tab
// 5, window 1 tab 2, so a close can shift only tabs that have been dealt with already. One knock
// stands for all three and names the first host closed.
TEST_F(BrowserTabBlockerTest, ClosesFromTheBackAndKnocksOncePerBrowser)
{
    run(kChrome);
    // A raw string with quotation marks and a backslash; the address has to reach closeTab exactly
    // as listed, neither escaped nor normalised.
    const QString quoted = QStringLiteral(R"(https://video.site/watch?q="a\b")");
    scripting->setTabs(kChrome,
        { { 1, 1, QStringLiteral("https://docs.example.com/") },
            { 1, 2, QStringLiteral("https://www.video.site/one") },
            { 1, 3, QStringLiteral("file:///home/user/notes.html") },
            { 1, 4, QStringLiteral("chrome://newtab/") }, { 1, 5, quoted },
            { 2, 1, QStringLiteral("https://clips.video.site/") } });
    startBlocking("video.site");
    ASSERT_TRUE(settled());

    const QList<Call> closes = scripting->calls(QStringLiteral("closeTab"));
    const QList<Call> expected { { QStringLiteral("closeTab"), kChrome, 2, 1,
                                     QStringLiteral("https://clips.video.site/") },
        { QStringLiteral("closeTab"), kChrome, 1, 5, quoted },
        { QStringLiteral("closeTab"), kChrome, 1, 2, QStringLiteral("https://www.video.site/one") } };
    EXPECT_EQ(closes, expected);
    // What remains is the tab of a site that is not listed and the two whose schemes are never
    // closed.
    EXPECT_EQ(scripting->tabs(kChrome).size(), 3)
        << "every blocked tab went, the address passed along unchanged";
    EXPECT_EQ(
        knocks, QList<SessionKnock> { (SessionKnock { QStringLiteral("clips.video.site"), std::nullopt }) });
    EXPECT_TRUE(denied.isEmpty());

    // The next poll finds nothing to close and reports nothing.
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_EQ(scripting->calls(QStringLiteral("listTabs")).size(), 2);
    EXPECT_EQ(knocks.size(), 1);
}

// Started in the order Firefox, editor, Chrome, but asked in the order Chrome, Firefox: the table
// decides, and the editor is left out because it is not in it.
TEST_F(BrowserTabBlockerTest, PollsOnlyRunningBrowsersInTableOrder)
{
    run(kFirefox);
    run(QStringLiteral("text-editor"));
    run(kChrome);
    startBlocking("example.com");
    ASSERT_TRUE(settled());
    EXPECT_EQ(scripting->calls(QStringLiteral("listTabs")),
        (QList<Call> { { QStringLiteral("listTabs"), kChrome, 0, 0, {} },
            { QStringLiteral("listTabs"), kFirefox, 0, 0, {} } }));
    ASSERT_EQ(timers.timers().size(), 1u);
    // Written as a number on purpose of the check: comparing with pollIntervalMs, as another test
    // does, would accept any change of that constant.
    EXPECT_EQ(timers.timers().front()->interval(), 2000);
}

// Chrome was running before the session began, so no launch grace applies and its first refusal is
// reported at once. From then on it is skipped, while Firefox is polled as before.
TEST_F(BrowserTabBlockerTest, ARefusingBrowserIsReportedOnceAndSkippedUntilTheNextStart)
{
    run(kChrome);
    run(kFirefox);
    scripting->setStatus(kChrome, BrowserStatus::refused);
    scripting->setTabs(kFirefox, { { 1, 1, QStringLiteral("https://example.com/") } });
    startBlocking("example.com");
    ASSERT_TRUE(settled());
    EXPECT_EQ(denied, QStringList { kChrome });
    EXPECT_EQ(knocks.size(), 1) << "the other browser is still served";

    scripting->setTabs(kFirefox, { { 1, 1, QStringLiteral("https://example.com/again") } });
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_EQ(denied, QStringList { kChrome });
    EXPECT_EQ(knocks.size(), 2);
    int chromeLists = 0;
    for (const Call& call : scripting->calls(QStringLiteral("listTabs")))
        chromeLists += call.browserId == kChrome;
    EXPECT_EQ(chromeLists, 1);

    // A new start tries it again.
    startBlocking("example.com");
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_EQ(denied, (QStringList { kChrome, kChrome }));
}

TEST_F(BrowserTabBlockerTest, PrivateWindowsTheExtensionCannotSeeAreReportedWhileOpen)
{
    run(kChromium);
    run(kFirefox);
    run(QStringLiteral("firefox-esr"));
    // The indexes follow the order of the launches above: 0 is Chromium, 1 is Firefox. Firefox
    // keeps its place until it is removed near the end of the test.
    workspace.applications[0].hasPrivateWindow = true;
    workspace.applications[1].hasPrivateWindow = true;
    scripting->setIncognitoAccess(kChromium, true);
    // Its extension is gone: no answer about private windows is no access either.
    scripting->setStatus(QStringLiteral("firefox-esr"), BrowserStatus::refused);
    QList<std::pair<QString, bool>> changes;
    QObject::connect(
        blocker.get(), &BrowserTabBlocker::unseenWindowsChanged, [&](const QString& id, bool unseen) {
            changes.append({ id, unseen });
        });

    startBlocking("example.com");
    ASSERT_TRUE(settled());
    EXPECT_EQ(changes, (QList<std::pair<QString, bool>> { { kFirefox, true } }))
        << "the browser that may look into its private windows lists them like any other";
    // Three browsers run, but the question is put to two of them; the third has no private window
    // and refuses to answer.
    EXPECT_TRUE(scripting->calls(QStringLiteral("incognitoAccess")).size() == 2);
    EXPECT_EQ(denied, QStringList { QStringLiteral("firefox-esr") });

    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_EQ(changes.size(), 1) << "reported once while it lasts";

    // The signal marks a change of state, so over the whole test Firefox gives true, false, true,
    // false, and a poll without a change adds no entry.
    workspace.applications[1].hasPrivateWindow = false;
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_EQ(changes.last(), std::make_pair(kFirefox, false));

    // Quitting the browser ends it too.
    workspace.applications[1].hasPrivateWindow = true;
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_EQ(changes.last(), std::make_pair(kFirefox, true));
    // Removed without an event. The next poll must end the report for a browser that is no longer
    // there, or it would stay marked as unseen.
    workspace.applications.removeAt(1);
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_EQ(changes.last(), std::make_pair(kFirefox, false));
    EXPECT_TRUE(blocker->browsersWithUnseenWindows().isEmpty());
}

// Failed is treated as passing, unlike refused: there is no report, and the browser is asked again
// at the next tick, which makes two listings.
TEST_F(BrowserTabBlockerTest, AFailingBrowserIsTriedAgainAtTheNextPoll)
{
    run(kChrome);
    scripting->setStatus(kChrome, BrowserStatus::failed);
    startBlocking("example.com");
    ASSERT_TRUE(settled());
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_EQ(scripting->calls(QStringLiteral("listTabs")).size(), 2);
    EXPECT_TRUE(denied.isEmpty());
    EXPECT_TRUE(knocks.isEmpty());
}

// Ticks that fall into a poll are lost and not queued, so a slow browser cannot build up a
// backlog: one start and two ticks give one listing. A browser launched during a poll is handled
// differently and does get a poll afterwards.
TEST_F(BrowserTabBlockerTest, TicksDuringASlowPollAreDropped)
{
    run(kChrome);
    scripting->setTabs(kChrome, { { 1, 1, QStringLiteral("https://example.com/") } });
    scripting->hold();
    startBlocking("example.com");
    ASSERT_TRUE(test::waitUntil([this] { return scripting->waitingCalls() == 1; }, 10000));
    timers.fireAll();
    timers.fireAll();
    EXPECT_TRUE(blocker->isPolling());
    scripting->release();
    ASSERT_TRUE(settled());
    EXPECT_EQ(scripting->calls(QStringLiteral("listTabs")).size(), 1);
    EXPECT_EQ(knocks.size(), 1);
}

TEST_F(BrowserTabBlockerTest, ALateResultAfterStopIsDropped)
{
    run(kChrome);
    scripting->setTabs(kChrome, { { 1, 1, QStringLiteral("https://example.com/") } });
    scripting->hold();
    startBlocking("example.com");
    ASSERT_TRUE(test::waitUntil([this] { return scripting->waitingCalls() == 1; }, 10000));
    // The session ends here although the listing is still out, so isRunning() is false before the
    // poll is over.
    blocker->stop();
    EXPECT_FALSE(blocker->isRunning());
    scripting->release();
    ASSERT_TRUE(settled());
    // The listing came back with a blocked tab in it; the session has to be checked again before
    // anything is closed or reported.
    EXPECT_TRUE(scripting->calls(QStringLiteral("closeTab")).isEmpty());
    EXPECT_TRUE(knocks.isEmpty());

    // Polling by hand while stopped does nothing.
    blocker->poll();
    EXPECT_FALSE(blocker->isPolling());
}

// The refusal takes a different path from a list of tabs, so it needs its own check that the
// session is still there before automationDenied is raised.
TEST_F(BrowserTabBlockerTest, ARefusalAfterStopIsDroppedToo)
{
    run(kChrome);
    scripting->setStatus(kChrome, BrowserStatus::refused);
    scripting->hold();
    startBlocking("example.com");
    ASSERT_TRUE(test::waitUntil([this] { return scripting->waitingCalls() == 1; }, 10000));
    blocker->stop();
    scripting->release();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(denied.isEmpty());
}

TEST_F(BrowserTabBlockerTest, ReleasingTheBlockerDuringAPollIsSafe)
{
    run(kChrome);
    scripting->setTabs(kChrome, { { 1, 1, QStringLiteral("https://example.com/") } });
    scripting->hold();
    startBlocking("example.com");
    ASSERT_TRUE(test::waitUntil([this] { return scripting->waitingCalls() == 1; }, 10000));
    blocker.reset(); // interrupts the scripting, so the held call returns
    // Gives results that may still be queued a chance to arrive after the blocker is gone; they
    // must not reach it.
    for (int i = 0; i < 5; ++i)
        test::processEvents();
    EXPECT_TRUE(knocks.isEmpty());
}

TEST_F(BrowserTabBlockerTest, StartingAgainReAimsWithoutASecondTimer)
{
    run(kChrome);
    scripting->setTabs(kChrome,
        { { 1, 1, QStringLiteral("https://example.com/") }, { 1, 2, QStringLiteral("https://other.org/") } });
    startBlocking("nothing.test");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(knocks.isEmpty());

    // The timer is ticking, so start() swaps the rules and leaves the timer alone. The next tick
    // then closes other.org, which the allow list does not name, and leaves example.com open.
    blocker->start(AppGroupBlockingType::allow, sites({ "example.com" }), {});
    EXPECT_EQ(timers.timers().size(), 1u);
    ASSERT_TRUE(settled());
    EXPECT_EQ(scripting->calls(QStringLiteral("listTabs")).size(), 1) << "re-aiming waits for the next tick";
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_EQ(knocks, QList<SessionKnock> { (SessionKnock { QStringLiteral("other.org"), std::nullopt }) });
}

} // namespace
