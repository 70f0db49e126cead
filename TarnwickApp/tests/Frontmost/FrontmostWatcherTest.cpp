/*
 * Tests which application and which web site count as being in front, using a fake desktop,
 * workspace and browser and a clock moved by hand. Asking the watcher for the current thing also
 * drives it: with sites watched and a browser in front, the call may start a reading of the tab,
 * whose answer arrives later and shows in a following call. The tests therefore ask, wait for the
 * reading to settle, and ask again. Closing a tab runs in the background in the same way and
 * discards what was last read, and hiding an application goes to the workspace.
 */
#include "TarnwickApp/Frontmost/FrontmostWatcher.h"

#include "Platform/testing/BrowserScriptingFake.h"
#include "Platform/testing/FakeDesktopState.h"
#include "Platform/testing/FakeWorkspace.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/Clock.h"
#include "TestSupport/TestSupport.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using platform::BrowserStatus;
using platform::BrowserTab;
using platform::FakeBrowserScripting;
using platform::FakeDesktopState;
using platform::FakeWorkspace;
using platform::RunningApplication;
using Event = FakeDesktopState::Event;
using Call = FakeBrowserScripting::Call;

namespace {

const QString kChrome = QStringLiteral("google-chrome");
const QString kFirefox = QStringLiteral("firefox");
const QString kEditor = QStringLiteral("org.example.Editor");

// Wraps the expected text in the same optional that the code under test returns, so a comparison
// also fails when no host came back.
std::optional<QString> host(const char* text)
{
    return QString::fromLatin1(text);
}

TEST(FrontmostHostOf, KeepsWebHostsLowerCasedWithoutALeadingWww)
{
    struct Case
    {
        // Optional so that the table can tell a missing address from an empty one; both must give
        // no host.
        std::optional<QString> address;
        std::optional<QString> host;
    };
    const Case cases[] = {
        { QStringLiteral("https://WWW.Video.SITE/Watch?v=1"), host("video.site") },
        { QStringLiteral("http://news.example.com"), host("news.example.com") },
        { QStringLiteral("HTTPS://example.com/"), host("example.com") },
        { QStringLiteral("https://www.www.example.com/"), host("www.example.com") },
        { QStringLiteral("https://mail.www.example.com/"), host("mail.www.example.com") },
        { QStringLiteral("https://wwwexample.com/"), host("wwwexample.com") },
        { QStringLiteral("https://www.awww.example.com/"), host("awww.example.com") },
        // Names in other scripts stay in the punycode form the browser reports.
        { QStringLiteral("https://www.xn--bcher-kva.de/"), host("xn--bcher-kva.de") },
        { QString::fromUtf8("https://BÜCHER.de./"), host("xn--bcher-kva.de") },
        { QStringLiteral("https://example.com.:8443/"), host("example.com") },
        { QStringLiteral("file:///home/user/page.html"), std::nullopt },
        { QStringLiteral("chrome://newtab/"), std::nullopt },
        { QStringLiteral("about:blank"), std::nullopt },
        { QStringLiteral("ftp://example.com/"), std::nullopt },
        { QStringLiteral("https:///no-host"), std::nullopt },
        { QStringLiteral("https://www./"), std::nullopt },
        { QStringLiteral("not a url at all"), std::nullopt },
        { QString(), std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrontmostWatcher::hostOf(c.address), c.host)
            << c.address.value_or(QStringLiteral("<none>")).toStdString();
}

// Gives each test its own fakes and a watcher over them. Nothing is in front at first, and sites
// are not watched until a test turns that on.
class FrontmostWatcherTest : public ::testing::Test
{
protected:
    FrontmostWatcherTest()
    {
        watcher = std::make_unique<FrontmostWatcher>(desktop, workspace, *scripting, clock);
    }

    // Starts an application and makes it the front one, so the latest call decides what the
    // watcher sees. The returned value is a copy: to change the state of a running application,
    // look it up in the workspace by its handle.
    RunningApplication bringForward(const QString& id, const QString& name = {}, bool regular = true)
    {
        RunningApplication application;
        application.identifier = id;
        application.localizedName = name;
        // The id follows from how many applications are already listed: with none it is 200.
        application.processId = qint32(200 + workspace.applications.size());
        application.isRegular = regular;
        // The local value is replaced by what launch returns before its handle is used for the
        // activation.
        application = workspace.launch(application);
        workspace.activate(application.handle);
        return application;
    }

    // Sets only the answer to the question about the front tab. The list given to setTabs is set
    // separately, which lets a test make the two disagree.
    void frontTabShows(const QString& browser, const char* url, int window = 1, int index = 1)
    {
        scripting->setFrontTab(browser, BrowserTab { window, index, QString::fromLatin1(url) });
    }

    // Returns true at once when no reading is under way, so a test has to start one through
    // current() first, or it waits for nothing.
    bool readSettled()
    {
        return test::waitUntil([this] { return !watcher->isReadingTab(); }, 10000);
    }
    bool closesSettled()
    {
        return test::waitUntil([this] { return watcher->closesInFlight() == 0; }, 10000);
    }

    // Not a passive look: it calls current(), which may start a new reading. It also gives the
    // same empty result for "nothing counts as in front" and "in front, but no host", so tests
    // that must tell these apart ask current() or frontTab() directly.
    std::optional<QString> currentHost()
    {
        const auto thing = watcher->current();
        return thing ? thing->host : std::nullopt;
    }

    // The watcher is built on these objects, so it is declared last and destroyed first.
    FakeDesktopState desktop;
    FakeWorkspace workspace;
    std::shared_ptr<FakeBrowserScripting> scripting = std::make_shared<FakeBrowserScripting>();
    ManualClock clock;
    std::unique_ptr<FrontmostWatcher> watcher;
};

// The limit itself already counts as idle: 119.9 s still answers and 120.0 s does not.
TEST_F(FrontmostWatcherTest, AnswersNothingOnceIdleForTwoMinutes)
{
    bringForward(kEditor, QStringLiteral("Editor"));
    const struct
    {
        double idle;
        bool answers;
    } cases[] = { { 0.0, true }, { 119.9, true }, { 120.0, false }, { 600.0, false } };
    for (const auto& c : cases) {
        desktop.setIdleSeconds(c.idle);
        EXPECT_EQ(watcher->current().has_value(), c.answers) << "idle " << c.idle;
    }
    // After the 600 s case the answer returns as soon as the idle time drops below the limit;
    // having been idle leaves no lasting state.
    desktop.setIdleSeconds(119.9);
    EXPECT_EQ(watcher->current(), (FrontmostThing { kEditor, QStringLiteral("Editor"), std::nullopt }));
}

// Each step brings one more application to the front, and the earlier ones keep running, so a
// rejected front application must give no answer rather than fall back to one behind it.
TEST_F(FrontmostWatcherTest, OnlyARegularApplicationOtherThanThisProgramCounts)
{
    EXPECT_FALSE(watcher->current()) << "nothing in front";

    bringForward(appIdentifier(), QStringLiteral("Tarnwick"));
    EXPECT_FALSE(watcher->current()) << "this program";

    bringForward(QStringLiteral("org.example.Tray"), QStringLiteral("Tray"), false);
    EXPECT_FALSE(watcher->current()) << "no ordinary window";

    bringForward(QString(), QStringLiteral("Unknown"));
    EXPECT_FALSE(watcher->current()) << "no identifier";

    bringForward(kEditor);
    EXPECT_EQ(watcher->current(), (FrontmostThing { kEditor, kEditor, std::nullopt }))
        << "the identifier stands in for a name";
}

// The reasons to be away are kept apart, and the watcher answers again only when none is left.
// Unlocking the screen, for instance, does not end a resigned session.
TEST_F(FrontmostWatcherTest, EachReasonToBeAwayHoldsUntilItsOwnEnd)
{
    bringForward(kEditor);
    struct Step
    {
        Event event;
        bool answers;
    };
    // All sequences run on the same watcher, one after another, so each has to end with every
    // reason it raised cleared again; otherwise the next one would start away.
    const QList<QList<Step>> sequences = {
        { { Event::willSleep, false }, { Event::didWake, true } },
        { { Event::screenSaverStarted, false }, { Event::screenSaverStopped, true } },
        { { Event::sessionResignedActive, false }, { Event::screenUnlocked, false },
            { Event::sessionBecameActive, true } },
        // Waking the screens, or the whole system, while the screen is still locked counts nothing.
        { { Event::screenLocked, false }, { Event::screenSaverStopped, false },
            { Event::screenUnlocked, true } },
        { { Event::screenLocked, false }, { Event::screenSaverStarted, false }, { Event::willSleep, false },
            { Event::didWake, false }, { Event::screenSaverStopped, false },
            { Event::screenUnlocked, true } },
        { { Event::screenLocked, false }, { Event::sessionResignedActive, false },
            { Event::screenUnlocked, false }, { Event::sessionBecameActive, true } },
    };
    for (qsizetype s = 0; s < sequences.size(); ++s) {
        for (qsizetype i = 0; i < sequences[s].size(); ++i) {
            desktop.send(sequences[s][i].event);
            EXPECT_EQ(watcher->current().has_value(), sequences[s][i].answers)
                << "sequence " << s << " step " << i;
            EXPECT_EQ(watcher->isAsleep(), !sequences[s][i].answers) << "sequence " << s << " step " << i;
        }
    }
}

// Three conditions must hold before the browser is asked: sites are watched, the user is not away,
// and the front application is a browser. Each part of the test takes one of them away.
TEST_F(FrontmostWatcherTest, NothingIsReadWhileAwayOrWhenSitesAreNotWatched)
{
    bringForward(kChrome, QStringLiteral("Chrome"));
    frontTabShows(kChrome, "https://video.site/");

    // Without site watching a browser is still reported, as a plain application without a host.
    EXPECT_EQ(watcher->current(), (FrontmostThing { kChrome, QStringLiteral("Chrome"), std::nullopt }));
    EXPECT_FALSE(watcher->isReadingTab()) << "sites are not watched";

    watcher->setWatchesSites(true);
    desktop.send(Event::screenLocked);
    EXPECT_FALSE(watcher->current());
    EXPECT_FALSE(watcher->isReadingTab()) << "asleep";

    desktop.send(Event::screenUnlocked);
    bringForward(kEditor);
    EXPECT_TRUE(watcher->current());
    EXPECT_FALSE(watcher->isReadingTab()) << "not a browser";
    // The check on calls covers the whole test, so it would also catch a reading that had started
    // and finished between the checks above.
    EXPECT_TRUE(scripting->calls().isEmpty());
}

// Two limits work together: a new reading may start 2 s after the last one began, and a host
// already read is served until it is 5 s old. The gap between them lets a slow browser answer
// without the host disappearing in the meantime.
TEST_F(FrontmostWatcherTest, ReadsTheTabAtMostEveryTwoSecondsAndKeepsItUnderFive)
{
    watcher->setWatchesSites(true);
    bringForward(kChrome);
    frontTabShows(kChrome, "https://WWW.Video.Site/watch");

    // 0 s: the first call starts a reading and has no host yet.
    EXPECT_EQ(currentHost(), std::nullopt);
    EXPECT_TRUE(watcher->isReadingTab());
    ASSERT_TRUE(readSettled());
    EXPECT_EQ(currentHost(), host("video.site"));
    EXPECT_FALSE(watcher->isReadingTab());

    clock.advance(1.9);
    EXPECT_EQ(currentHost(), host("video.site"));
    EXPECT_FALSE(watcher->isReadingTab()) << "under 2 s since the last reading began";

    // 2 s: a new reading starts; while it hangs, the cached host serves until it is 5 s old.
    frontTabShows(kChrome, "https://news.example.com/");
    // The next reading now stays unanswered until release(), which keeps the old host the only one
    // available while the clock moves on.
    scripting->hold();
    clock.advance(0.1);
    EXPECT_EQ(currentHost(), host("video.site"));
    EXPECT_TRUE(watcher->isReadingTab());
    clock.set(clock.now().addMSecs(2900)); // 4.9 s
    EXPECT_EQ(currentHost(), host("video.site"));
    clock.advance(0.1); // 5.0 s
    EXPECT_EQ(currentHost(), std::nullopt);
    // Three calls to current() were made while this reading hung, yet only two readings exist in
    // total: the one at 0 s and the one at 2 s. The wait is needed because the call reaches the
    // fake later than current() returns.
    ASSERT_TRUE(test::waitUntil([this] { return scripting->calls(QStringLiteral("frontTab")).size() == 2; }));
    EXPECT_EQ(scripting->waitingCalls(), 1) << "one reading at a time";

    scripting->release();
    ASSERT_TRUE(readSettled());
    EXPECT_EQ(currentHost(), host("news.example.com"));
}

// A host belongs to the browser it was read from, but the 2 s limit is shared by all browsers.
// Firefox comes forward at 1 s, so it gets neither Chrome's host nor a reading of its own until 2
// s.
TEST_F(FrontmostWatcherTest, AnotherBrowserGetsNoHostUntilItsOwnReading)
{
    watcher->setWatchesSites(true);
    bringForward(kChrome);
    frontTabShows(kChrome, "https://video.site/");
    frontTabShows(kFirefox, "https://example.com/");
    watcher->current();
    ASSERT_TRUE(readSettled());

    clock.advance(1.0);
    bringForward(kFirefox);
    EXPECT_EQ(currentHost(), std::nullopt);
    EXPECT_FALSE(watcher->isReadingTab());

    clock.advance(1.0);
    EXPECT_EQ(currentHost(), std::nullopt);
    ASSERT_TRUE(readSettled());
    EXPECT_EQ(currentHost(), host("example.com"));
}

// No window and a failed answer both settle as a reading without a host. Neither rules the browser
// out, so the reading at 4 s finds the site.
TEST_F(FrontmostWatcherTest, ABrowserWithoutAnAddressOrThatFailedGivesNoHostForAWhile)
{
    watcher->setWatchesSites(true);
    bringForward(kChrome);
    scripting->setFrontTab(kChrome, std::nullopt); // no window
    watcher->current();
    ASSERT_TRUE(readSettled());
    EXPECT_EQ(currentHost(), std::nullopt);

    scripting->setStatus(kChrome, BrowserStatus::failed);
    clock.advance(2.0);
    watcher->current();
    ASSERT_TRUE(readSettled());
    // The failed reading is itself kept, with an empty host, so frontTab() has a value here.
    ASSERT_TRUE(watcher->frontTab());
    EXPECT_EQ(watcher->frontTab()->host, std::nullopt);
    EXPECT_TRUE(watcher->unreadableBrowsers().isEmpty()) << "a failure is tried again";

    scripting->setStatus(kChrome, BrowserStatus::answered);
    frontTabShows(kChrome, "https://video.site/");
    clock.advance(2.0);
    watcher->current();
    ASSERT_TRUE(readSettled());
    EXPECT_EQ(currentHost(), host("video.site"));
}

// Unlike a failure, a refusal is remembered: the browser is not asked again, even after it would
// answer.
TEST_F(FrontmostWatcherTest, ARefusingBrowserStaysUnreadable)
{
    watcher->setWatchesSites(true);
    bringForward(kChrome);
    frontTabShows(kChrome, "https://video.site/");
    scripting->setStatus(kChrome, BrowserStatus::refused);
    watcher->current();
    ASSERT_TRUE(readSettled());
    EXPECT_EQ(watcher->unreadableBrowsers(), QSet<QString> { kChrome });

    scripting->setStatus(kChrome, BrowserStatus::answered);
    // Each round passes the 2 s limit, so only the remembered refusal can be what holds the
    // readings back.
    for (int i = 0; i < 3; ++i) {
        clock.advance(2.0);
        EXPECT_EQ(currentHost(), std::nullopt);
        EXPECT_FALSE(watcher->isReadingTab());
    }
    EXPECT_EQ(scripting->calls(QStringLiteral("frontTab")).size(), 1);
}

// After the step back, the last reading lies an hour ahead. If its age were just compared with the
// limits, no new reading would start until the clock had caught up, so such a reading counts as
// none.
TEST_F(FrontmostWatcherTest, AClockSetBackDoesNotStopTheReadings)
{
    watcher->setWatchesSites(true);
    bringForward(kChrome);
    frontTabShows(kChrome, "https://video.site/");
    watcher->current();
    ASSERT_TRUE(readSettled());

    clock.advance(-3600.0);
    EXPECT_EQ(currentHost(), std::nullopt) << "a reading from the future is not trusted";
    EXPECT_TRUE(watcher->isReadingTab());
    ASSERT_TRUE(readSettled());
    EXPECT_EQ(currentHost(), host("video.site"));
}

TEST_F(FrontmostWatcherTest, ClosesTheFrontTabWhileItShowsTheSite)
{
    watcher->setWatchesSites(true);
    bringForward(kChrome);
    const QString url = QStringLiteral("https://www.video.site/watch?v=1");
    scripting->setTabs(kChrome, { { 1, 1, QStringLiteral("https://docs.example.com/") }, { 1, 2, url } });
    frontTabShows(kChrome, "https://www.video.site/watch?v=1", 1, 2);
    watcher->current();
    ASSERT_TRUE(readSettled());
    ASSERT_EQ(currentHost(), host("video.site"));

    watcher->closeFrontTab(kChrome, QStringLiteral("https://Video.site/some/path"));
    EXPECT_EQ(currentHost(), std::nullopt) << "the closing tab is no longer reported";
    ASSERT_TRUE(closesSettled());
    // The request carries window, index and the full address as read, not the site passed in, so
    // the browser can check that the tab still shows it.
    EXPECT_EQ(scripting->calls(QStringLiteral("closeTab")),
        (QList<Call> { { QStringLiteral("closeTab"), kChrome, 1, 2, url } }));
    EXPECT_EQ(scripting->tabs(kChrome).size(), 1);
}

// Closing asks for the front tab afresh and compares its host with the site. This works without
// site watching, which this test never turns on.
TEST_F(FrontmostWatcherTest, TheFrontTabIsNotClosedAfterItsSiteChanged)
{
    bringForward(kChrome);
    scripting->setTabs(kChrome, { { 1, 1, QStringLiteral("https://other.org/") } });

    // The user already moved to another site before the browser was asked.
    frontTabShows(kChrome, "https://other.org/");
    watcher->closeFrontTab(kChrome, QStringLiteral("video.site"));
    ASSERT_TRUE(closesSettled());
    EXPECT_TRUE(scripting->calls(QStringLiteral("closeTab")).isEmpty());

    // The tab moved on between reading it and closing it: the browser is told which address to close.
    frontTabShows(kChrome, "https://video.site/");
    // The front tab is reported as video.site while the tab list has other.org at the same place,
    // so the request is sent but matches no tab.
    watcher->closeFrontTab(kChrome, QStringLiteral("video.site"));
    ASSERT_TRUE(closesSettled());
    ASSERT_EQ(scripting->calls(QStringLiteral("closeTab")).size(), 1);
    EXPECT_EQ(
        scripting->calls(QStringLiteral("closeTab")).first().url, QStringLiteral("https://video.site/"));
    EXPECT_EQ(scripting->tabs(kChrome).size(), 1) << "the tab now showing another site stays";

    // Not a known browser: nothing is asked.
    const qsizetype before = scripting->calls().size();
    watcher->closeFrontTab(kEditor, QStringLiteral("video.site"));
    // The count is zero straight after the call, without any waiting, so no close was even begun.
    EXPECT_EQ(watcher->closesInFlight(), 0);
    EXPECT_EQ(scripting->calls().size(), before);
}

// The reading was asked for before the close, so its answer describes a tab that is going away.
// Storing it would bring the closed site back as the current host.
TEST_F(FrontmostWatcherTest, AReadingInFlightWhenTheTabIsClosedIsDropped)
{
    watcher->setWatchesSites(true);
    bringForward(kChrome);
    scripting->setTabs(kChrome, { { 1, 1, QStringLiteral("https://video.site/") } });
    scripting->hold();
    watcher->current(); // reads the tab that is about to close
    watcher->closeFrontTab(kChrome, QStringLiteral("video.site"));
    scripting->release();
    ASSERT_TRUE(readSettled());
    ASSERT_TRUE(closesSettled());

    EXPECT_TRUE(scripting->tabs(kChrome).isEmpty());
    // Looks at the stored reading before currentHost() is called, since that call may start a new
    // one.
    EXPECT_FALSE(watcher->frontTab());
    EXPECT_EQ(currentHost(), std::nullopt);
}

// Only a refused reading marks a browser as unreadable. If a refused close did so too, its sites
// would no longer be read at all.
TEST_F(FrontmostWatcherTest, ARefusalWhileClosingDoesNotMakeTheBrowserUnreadable)
{
    bringForward(kChrome);
    scripting->setStatus(kChrome, BrowserStatus::refused);
    watcher->closeFrontTab(kChrome, QStringLiteral("video.site"));
    ASSERT_TRUE(closesSettled());
    EXPECT_TRUE(watcher->unreadableBrowsers().isEmpty());
}

// Both a reading and a close are pending when the watcher is destroyed. The close still waits for
// the front tab's address, so its second step, the closeTab call, must not follow once the watcher
// is gone.
TEST_F(FrontmostWatcherTest, LateAnswersAfterTheWatcherIsGoneAreDropped)
{
    watcher->setWatchesSites(true);
    bringForward(kChrome);
    frontTabShows(kChrome, "https://video.site/");
    scripting->hold();
    watcher->current();
    watcher->closeFrontTab(kChrome, QStringLiteral("video.site"));
    // Makes sure a call has really reached the browser and is held there before the watcher goes
    // away.
    ASSERT_TRUE(test::waitUntil([this] { return scripting->waitingCalls() == 1; }));
    watcher.reset();
    scripting->release();
    // There is no state left to wait for, so a number of event rounds gives a late answer the
    // chance to arrive.
    for (int i = 0; i < 20; ++i)
        test::processEvents();
    EXPECT_TRUE(scripting->calls(QStringLiteral("closeTab")).isEmpty());
}

// Every running copy with the identifier is asked to hide, except those already hidden: of the two
// editors only the first gets a request.
TEST_F(FrontmostWatcherTest, HidesEveryVisibleCopyOfTheApplication)
{
    const RunningApplication first = bringForward(kEditor);
    const RunningApplication second = bringForward(kEditor);
    const RunningApplication other = bringForward(kChrome);
    const RunningApplication unnamed = bringForward(QString());
    workspace.find(second.handle)->isHidden = true;

    watcher->hideApp(kEditor);
    EXPECT_EQ(workspace.hideRequests, QList<quint64> { first.handle });

    // An empty identifier would otherwise match the unnamed application started above.
    watcher->hideApp(QString());
    EXPECT_EQ(workspace.hideRequests, QList<quint64> { first.handle })
        << "unidentified applications are left alone";
    EXPECT_FALSE(workspace.find(other.handle)->isHidden);
    EXPECT_FALSE(workspace.find(unnamed.handle)->isHidden);
}

} // namespace
