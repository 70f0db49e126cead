/*
 * Checks the calendar reader that keeps the calendar store in a separate helper process and talks
 * to it over a local socket. A launcher given to HelperCalendarReader supplies the HelperLink when
 * access or events are first asked for; questions go out over it and answers come back with the
 * helper's state. Most cases use a socket pair with a CalendarReaderServer or a mute socket at the
 * far end, and the last two start the real program. Helpers are declared before the reader, as its
 * launcher points back into them.
 */
#include "Platform/Calendar/HelperCalendarReader.h"

#include "Platform/Calendar/Helper/CalendarReaderServer.h"
#include "Platform/testing/FakeCalendarReader.h"
#include "TestSupport/TestSupport.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tarnwick;
using namespace tarnwick::platform;
using tarnwick::helper::HelperLink;

namespace {

QDateTime march(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2027, 3, day), QTime(hour, minute), QTimeZone::utc());
}

// The two ends of a fresh channel: the program's and the helper's.
std::pair<QLocalSocket*, QLocalSocket*> channelPair()
{
    // SOCK_CLOEXEC keeps both ends out of programs started later; an inherited copy would hold the
    // channel open after its owner closed it.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return {};
    // Neither socket has a parent, so whoever receives the pair must see to both. If the pair
    // could not be made, both pointers are null.
    auto* program = new QLocalSocket;
    auto* helper = new QLocalSocket;
    program->setSocketDescriptor(ends[0]);
    helper->setSocketDescriptor(ends[1]);
    return { program, helper };
}

// A helper in this process: the server over a fake store, each launch on a channel of its own.
struct StandInHelper
{
    // Declared before the server, which refers to it, so that the server is destroyed first.
    platform::testing::FakeCalendarReader store;
    std::unique_ptr<CalendarReaderServer> server;
    int launches = 0;

    HelperCalendarReader::Launcher launcher()
    {
        return [this] {
            ++launches;
            auto [program, helper] = channelPair();
            // Replaces the server of an earlier launch, so one server at most is alive while the
            // store and its counters carry on across launches.
            server = std::make_unique<CalendarReaderServer>(helper, store);
            return std::make_unique<HelperLink>(program, nullptr);
        };
    }
};

// A helper that takes questions and never answers them; the test ends it as it likes.
struct SilentHelper
{
    // Owned here: deleted on the next launch or with this object, so a pointer to it taken before
    // a relaunch is no longer valid.
    QLocalSocket* end = nullptr;
    QByteArray heard;

    HelperCalendarReader::Launcher launcher()
    {
        return [this] {
            auto [program, helper] = channelPair();
            delete end;
            end = helper;
            QObject::connect(helper, &QLocalSocket::readyRead, helper, [this] { heard += end->readAll(); });
            return std::make_unique<HelperLink>(program, nullptr);
        };
    }
    ~SilentHelper() { delete end; }
};

// Looks for the store's client library among the files mapped into this process. It also returns
// false when the map cannot be read.
bool storeLibrariesHere()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libecal-");
}

} // namespace

TEST(HelperCalendarReaderTest, AnswersCrossTheChannelWholeAndChangesFollow)
{
    StandInHelper helper;
    helper.store.accessAfterRequest = CalendarAccess::granted;
    helper.store.storedCalendars
        = { { QStringLiteral("work"), QStringLiteral("Work"), QStringLiteral("me@example.org") },
              { QStringLiteral("home"), QStringLiteral("Hogar ñ"), QString() },
              { QStringLiteral("broken"), QStringLiteral("Broken"), QString() } };
    const CalendarEvent standup { QStringLiteral("work:standup-1803024000"), QStringLiteral("Standup"),
        march(1, 9), march(1, 9, 30), false, QStringLiteral("work"), QStringLiteral("Work"), true };
    const CalendarEvent holiday { QStringLiteral("home:holiday"), QString(), march(3, 0), march(4, 0), true,
        QStringLiteral("home"), QStringLiteral("Hogar ñ"), false };
    const CalendarEvent later { QStringLiteral("work:later"), QStringLiteral("Later"), march(20, 9),
        march(20, 10), false, QStringLiteral("work"), QStringLiteral("Work"), false };
    helper.store.storedEvents = { standup, holiday, later };
    // This calendar is listed like the others but cannot be read, so a read must name it beside
    // the events that were found.
    helper.store.failingCalendarIds = { QStringLiteral("broken") };

    HelperCalendarReader reader(helper.launcher());
    reader.startObserving();
    EXPECT_EQ(helper.launches, 0) << "following changes starts no helper";
    EXPECT_EQ(reader.currentAccess(), CalendarAccess::notAsked);

    EXPECT_EQ(test::run(reader.requestAccess()), CalendarAccess::granted);
    EXPECT_EQ(reader.currentAccess(), CalendarAccess::granted);
    EXPECT_EQ(reader.calendars(), helper.store.calendars());
    EXPECT_EQ(helper.store.observeCount, 1) << "the wish to follow changes reaches the new helper";

    // The range ends on 10 March, so the event of the 20th is left out while the other two are
    // returned.
    const CalendarRead read = test::run(reader.events(march(1, 0), march(10, 0)));
    EXPECT_EQ(read.events, (QList<CalendarEvent> { standup, holiday }));
    EXPECT_EQ(read.failedCalendarIds, QStringList { QStringLiteral("broken") });
    EXPECT_FALSE(read.storeFailed);

    // Reads waiting together each get their own answer.
    auto wide = reader.events(march(1, 0), march(29, 0));
    // Both reads are sent before either is awaited, and the second is awaited first. Answers
    // matched by arrival alone could give the empty range the three events of the wide one.
    auto none = reader.events(march(25, 0), march(26, 0));
    EXPECT_TRUE(test::run(std::move(none)).events.isEmpty());
    EXPECT_EQ(test::run(std::move(wide)).events.size(), 3);
    EXPECT_TRUE(test::run(reader.events(march(2, 0), march(2, 0))).events.isEmpty());

    helper.store.storeFails = true;
    EXPECT_TRUE(test::run(reader.events(march(1, 0), march(2, 0))).storeFailed);

    reader.retryFailedCalendars();
    // A change of the store arrives with the state it left.
    QSignalSpy changed(&reader, &CalendarReader::changed);
    helper.store.storedCalendars.removeLast();
    helper.store.announceChange();
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(reader.calendars().size(), 2);
    // The retry crosses the channel without a reply to await, so it is counted only after the wait
    // above has let the helper's end run.
    EXPECT_EQ(helper.store.retryCount, 1);
    EXPECT_EQ(helper.launches, 1);
}

TEST(HelperCalendarReaderTest, WithoutItsHelperCalendarsStayHidden)
{
    int launches = 0;
    HelperCalendarReader reader([&launches] {
        ++launches;
        return std::unique_ptr<HelperLink>();
    });
    reader.startObserving();
    QSignalSpy changed(&reader, &CalendarReader::changed);
    EXPECT_EQ(test::run(reader.requestAccess()), CalendarAccess::denied);
    EXPECT_EQ(reader.currentAccess(), CalendarAccess::denied);
    EXPECT_TRUE(reader.calendars().isEmpty());
    const CalendarRead read = test::run(reader.events(march(1, 0), march(2, 0)));
    EXPECT_TRUE(read.events.isEmpty());
    EXPECT_FALSE(read.failed()) << "no access is not a failed read";
    reader.retryFailedCalendars();
    // Lets queued deliveries run, so that a second changed signal would be counted below.
    test::processEvents();
    EXPECT_EQ(changed.size(), 1) << "the access that changed to denied is told once";
    EXPECT_EQ(launches, 1) << "a helper that cannot start is not tried again on every read";

    // Nothing beside the test program by that name: the program's own launcher finds none either.
    HelperCalendarReader beside;
    EXPECT_EQ(test::run(beside.requestAccess()), CalendarAccess::denied);
}

TEST(HelperCalendarReaderTest, AHelperThatGoesWhileAReadWaitsFailsTheReadAndTheNextStartsAnother)
{
    const struct
    {
        const char* what;
        std::function<void(QLocalSocket&)> end;
    } cases[] = {
        { "the helper ends", [](QLocalSocket& helper) { helper.abort(); } },
        { "the helper speaks garbage",
            [](QLocalSocket& helper) {
                // The size is given because the bytes begin with zeros; without it the text would
                // end at the first one and nothing would be sent.
                helper.write(QByteArray("\0\0\0\3abc", 7));
                helper.flush();
            } },
        { "the answer carries no state",
            [](QLocalSocket& helper) {
                // Properly framed and of a known kind, yet it lacks the state that goes with an
                // answer, so the reader must give up the helper instead of taking it as an empty
                // result.
                helper.write(helper::frame(calendarchannel::message("events", 1)));
                helper.flush();
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SilentHelper helper;
        int launches = 0;
        HelperCalendarReader reader([&] {
            ++launches;
            return helper.launcher()();
        });
        QCoro::Task<CalendarRead> pending = reader.events(march(1, 0), march(2, 0));
        // The question must have reached the helper first, or the channel would end before a read
        // was waiting on it.
        ASSERT_TRUE(test::spinUntil([&] { return !helper.heard.isEmpty(); }));
        c.end(*helper.end);
        const CalendarRead read = test::run(std::move(pending));
        EXPECT_TRUE(read.storeFailed);
        EXPECT_TRUE(read.events.isEmpty());
        EXPECT_EQ(reader.link(), nullptr);
        // Asking again launches the second helper at once, before any event is processed. This
        // launch also deletes the first socket and points helper.end at the new one.
        QCoro::Task<CalendarRead> next = reader.events(march(1, 0), march(2, 0));
        EXPECT_EQ(launches, 2);
        reader.letGo();
        EXPECT_TRUE(test::run(std::move(next)).storeFailed) << "a read that was let go ends";
    }
}

TEST(HelperCalendarReaderTest, AReaderGoneWhileAReadWaitsEndsTheReadQuietly)
{
    SilentHelper helper;
    auto reader = std::make_unique<HelperCalendarReader>(helper.launcher());
    QCoro::Task<CalendarAccess> asking = reader->requestAccess();
    QCoro::Task<CalendarRead> reading = reader->events(march(1, 0), march(2, 0));
    ASSERT_TRUE(test::spinUntil([&] { return !helper.heard.isEmpty(); }));
    reader.reset();
    // Access was still undecided when the reader went, so the answer is the state last known, not
    // a refusal.
    EXPECT_EQ(test::run(std::move(asking)), CalendarAccess::notAsked);
    test::run(std::move(reading));
    // The far end may already have noticed the closing or may notice it only once events run, so
    // either the state or the signal will do.
    QSignalSpy helperEnd(helper.end, &QLocalSocket::disconnected);
    EXPECT_TRUE(helper.end->state() == QLocalSocket::UnconnectedState || helperEnd.wait(5000))
        << "the helper's channel stays open";
}

TEST(HelperCalendarReaderTest, TheHelperEndsWhenTheProgramTalksOutOfTurn)
{
    // An unknown request, a known one that lacks its arguments, and raw bytes not built by
    // helper::frame: each must end the server before the store is asked for events.
    const QByteArray cases[] = {
        helper::frame(calendarchannel::message("format-disk", 1)),
        helper::frame(calendarchannel::message("events", 1)), // a read without its range
        QByteArray("\xff\xff\xff\xff", 4),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        platform::testing::FakeCalendarReader store;
        auto [program, helper] = channelPair();
        std::unique_ptr<QLocalSocket> programEnd(program);
        CalendarReaderServer server(helper, store);
        QSignalSpy ended(&server, &CalendarReaderServer::ended);
        program->write(bytes);
        program->flush();
        ASSERT_TRUE(ended.wait(5000));
        EXPECT_EQ(store.fetchCount, 0);
    }
}

// The real helper program, with no session bus to reach: the store's libraries load in it, never here,
// and letting go ends it.
TEST(HelperCalendarReaderTest, TheHelperProgramReadsApartAndEndsWhenLetGo)
{
    QTemporaryDir dir;
    const QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Set before the launch because the helper inherits its environment when it starts. The
    // address points at a socket that does not exist, so access comes back as denied.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
        (QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("none"))).toUtf8());
    HelperCalendarReader reader([] {
        return helper::launchHelper(
            QStringLiteral(TARNWICK_CALENDAR_READER_PROGRAM), QStringLiteral("calendar reader"));
    });
    QSignalSpy changed(&reader, &CalendarReader::changed);
    EXPECT_EQ(test::run(reader.requestAccess()), CalendarAccess::denied);
    const CalendarRead read = test::run(reader.events(march(1, 0), march(2, 0)));
    EXPECT_FALSE(read.failed()) << "no access is not a failed read";
    ASSERT_NE(reader.link(), nullptr);
    QProcess* process = reader.link()->process();
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->state(), QProcess::Running);
    EXPECT_FALSE(storeLibrariesHere()) << "the store's libraries entered the program";

    // Attached before letting go, since the reader gives up its link there and the process could
    // no longer be reached through it.
    QSignalSpy finished(process, &QProcess::finished);
    reader.letGo();
    EXPECT_EQ(reader.link(), nullptr);
    ASSERT_TRUE(finished.wait(10000)) << "the helper stays after it was let go";
    // The second argument of finished is the exit status; a process killed by a signal reports
    // CrashExit instead.
    EXPECT_EQ(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit)
        << "the helper had to be killed";
    // Access stays as last known until the next read starts the helper again.
    EXPECT_EQ(reader.currentAccess(), CalendarAccess::denied);
    // A null value means the variable was not set at all, so it is removed again rather than left
    // behind empty.
    if (savedBus.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
}

TEST(HelperCalendarReaderTest, TheHelperProgramRefusesToRunWithoutItsParentsChannel)
{
    const struct
    {
        const char* what;
        // Runs in the child between fork and exec, so it changes the descriptors of the new
        // process and leaves the test's own alone.
        std::function<void()> prepare;
    } cases[] = {
        { "nothing on its descriptor", [] { ::close(helper::helperDescriptor); } },
        { "a file on its descriptor",
            [] {
                // An open descriptor that is not a socket, so checking merely that something is
                // open there would not be enough. The copy made by dup2 stays open across exec.
                const int file = ::open("/dev/null", O_RDWR);
                ::dup2(file, helper::helperDescriptor);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess process;
        process.setProgram(QStringLiteral(TARNWICK_CALENDAR_READER_PROGRAM));
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setChildProcessModifier(c.prepare);
        process.start();
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        // Code 2 together with a normal exit shows that the helper refused by itself and did not
        // crash or run on until the timeout.
        EXPECT_EQ(process.exitCode(), 2);
    }
}
