/*
 * Checks that only one instance can claim a folder and name, and that other starts hand it their
 * addresses over a local socket. The holder listens and emits urlReceived for each address; a
 * start whose claim fails sends, or tries again until the channel is free. One test runs this
 * binary again as a child process, while the others put several channels into one process. Where
 * time matters, ListeningChannel supplies timers that run out only when the test fires them. Each
 * test uses its own temporary folder, so claims in different tests do not meet.
 */
#include "Platform/Instance/LocalSocketInstanceChannel.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tarnwick::platform;

namespace {

// Set by the parent for its child. An empty value tells the child's test that it was not started
// that way.
constexpr const char* folderVariable = "TARNWICK_INSTANCE_TEST_FOLDER";
constexpr const char* urlVariable = "TARNWICK_INSTANCE_TEST_URL";
const QString channelName = QStringLiteral("app.tarnwick.desktop.test");

// This test binary started again as the second start of the program.
struct SecondStart
{
    QProcess process;

    // The child gets the whole system environment plus the two variables, so it runs under the
    // same settings as the parent.
    void start(const QString& folder, const QString& url)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(folderVariable), folder);
        environment.insert(QString::fromLatin1(urlVariable), url);
        process.setProcessEnvironment(environment);
        // The filter leaves just the child's test. Its DISABLED_ prefix keeps it out of ordinary
        // runs, so the second option is needed to run it at all.
        process.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=InstanceChannelChild.*"),
                QStringLiteral("--gtest_also_run_disabled_tests") });
        ASSERT_TRUE(process.waitForStarted(30000));
    }
    // Covers tests that end early while the child still runs. kill only sends the signal, so the
    // wait is needed for the process to be gone before QProcess is destroyed.
    ~SecondStart()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(30000);
        }
    }
};

} // namespace

// Runs only in the child process.
TEST(InstanceChannelChild, DISABLED_HandsItsAddressOverAndExits)
{
    // Someone may run all disabled tests by hand; without the variable there is no first instance
    // to talk to.
    const QString folder = qEnvironmentVariable(folderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the instance channel test's child";
    LocalSocketInstanceChannel channel(channelName, folder);
    // If the claim succeeded, the child would be the listener itself and nothing would be handed
    // over.
    ASSERT_FALSE(channel.claim()) << "the first start holds the channel";
    const bool sent = channel.sendToRunningInstance({ QUrl(qEnvironmentVariable(urlVariable)) });
    // The parent shows this output when the exit code is wrong. The EXPECT below is what makes
    // that code non-zero.
    std::cout << (sent ? "SENT" : "NOT SENT") << std::endl;
    EXPECT_TRUE(sent);
}

TEST(InstanceChannel, ASecondStartHandsItsCallbackToTheFirstOverAPrivateSocket)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The sub-folder does not exist yet, so claim has to create it, and its permissions are
    // checked below.
    const QString folder = dir.filePath(QStringLiteral("run"));
    LocalSocketInstanceChannel first(channelName, folder);
    // Whatever the umask, the socket is never reachable by others, not even while it is being made.
    const mode_t umask = ::umask(0);
    // With a umask of 0 no permission bits are taken away by chance. The old umask returns before
    // the ASSERT, so a failed claim cannot leave it at 0 for later tests.
    const bool claimed = first.claim();
    ::umask(umask);
    ASSERT_TRUE(claimed);

    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    // 077 covers the bits of group and others: 0700 leaves 0, while 0755 would leave 055.
    EXPECT_EQ(info.st_mode & 077, 0u) << "the folder is closed to other users";
    // lstat does not follow links, so the path itself has to be the socket.
    ASSERT_EQ(::lstat(QFile::encodeName(first.socketPath()).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u) << "the socket is for this user only";
    // Hidden is needed for the name with the leading dot, and System because QDir lists sockets
    // only with it. The list is sorted by name.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList { QLatin1Char('.') + channelName + QStringLiteral(".instance.listening"),
            channelName + QStringLiteral(".instance") }))
        << "nothing is left of where the socket was made but the socket, under the server's name and the "
           "path";

    QList<QUrl> received;
    QObject::connect(
        &first, &InstanceChannel::urlReceived, [&received](const QUrl& url) { received.append(url); });

    const QString callback = QStringLiteral("tarnwick-mac://auth-callback?state=Ab-_9&code=c0de");
    SecondStart second;
    second.start(folder, callback);
    // The child's exit and the arrival of the address are separate events in no fixed order, so
    // both are waited for. The first channel lives in this process and needs its events handled
    // meanwhile.
    ASSERT_TRUE(tarnwick::test::waitUntil(
        [&] { return second.process.state() == QProcess::NotRunning && !received.isEmpty(); }));
    EXPECT_EQ(second.process.exitCode(), 0) << second.process.readAllStandardOutput().toStdString();
    EXPECT_EQ(received, QList<QUrl> { QUrl(callback) });
}

TEST(InstanceChannel, TheChannelIsFreedWithItsHolderAndAStaleSocketIsReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Held by pointer so that the test can end the holder at a chosen moment.
    auto first = std::make_unique<LocalSocketInstanceChannel>(channelName, dir.path());
    ASSERT_TRUE(first->claim());
    // Both channels are in the same process, so the claim has to keep out a second channel here as
    // well as a second process.
    LocalSocketInstanceChannel other(channelName, dir.path());
    EXPECT_FALSE(other.claim());

    const QString path = first->socketPath();
    first.reset();
    // A crash leaves the socket file behind: bound, nobody listening.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Strictly less, so at least one of the zero bytes from the initialiser remains after the name
    // as its end.
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // bind creates the socket file and fails if one is still there, so it also shows that the
    // first channel took its own away. listen is not called, and closing the descriptor does not
    // remove the file.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    // The file exists but connections to it are refused; that must count as not handed over. The
    // claim after it has to replace the file.
    EXPECT_FALSE(
        other.sendToRunningInstance({ QUrl(QStringLiteral("tarnwick-mac://auth-callback?code=x")) }));
    EXPECT_TRUE(other.claim());
    EXPECT_TRUE(other.isListening());
}

TEST(InstanceChannel, NothingDeletedFromItsFolderLetsASecondInstanceClaimIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LocalSocketInstanceChannel first(channelName, dir.path());
    ASSERT_TRUE(first.claim());
    // Where a lock file would be, and anything else beside the socket.
    QFile::remove(dir.filePath(channelName + QStringLiteral(".instance.lock")));
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
        if (name != channelName + QStringLiteral(".instance"))
            QFile::remove(dir.filePath(name));
    }
    LocalSocketInstanceChannel second(channelName, dir.path());
    // Still refused: holding the channel must not depend on the files removed above.
    EXPECT_FALSE(second.claim());
}

TEST(InstanceChannel, AnEndingInstanceTakesNoHandOverAndALaterStartClaimsOnceItHasGone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto ending = std::make_unique<LocalSocketInstanceChannel>(channelName, dir.path());
    ASSERT_TRUE(ending->claim());
    LocalSocketInstanceChannel later(channelName, dir.path());
    ASSERT_FALSE(later.claim());
    // A background start only checks that the running instance listens.
    EXPECT_TRUE(later.sendToRunningInstance({}));

    // After withdrawing, the channel takes nothing more but is still claimed until it is
    // destroyed. In between, another start can neither send nor claim.
    ending->withdraw();
    EXPECT_FALSE(later.sendToRunningInstance({ QUrl(QStringLiteral("tarnwick-mac://open")) }))
        << "an ending instance would drop what is handed over";
    EXPECT_FALSE(later.claim());

    // The ending instance goes while the later start waits for it.
    int pauses = 0;
    // The callback runs in place of the real pause. The first three claims fail, the third pause
    // destroys the holder, and the fourth claim succeeds, so the count ends at 3.
    later.setPauseBetweenClaims([&] {
        if (++pauses == 3)
            ending.reset();
    });
    EXPECT_TRUE(later.claimWhenFree());
    EXPECT_EQ(pauses, 3);
    // The channel connects to its own socket here; an empty list only asks whether somebody
    // listens.
    EXPECT_TRUE(later.sendToRunningInstance({})) << "the later start now listens";

    // One that never lets go is given up on.
    LocalSocketInstanceChannel third(channelName, dir.path());
    // An empty pause makes the attempts follow each other at once. Their number is limited, so the
    // call returns false instead of looping while the other channel holds on.
    third.setPauseBetweenClaims([] {});
    EXPECT_FALSE(third.claimWhenFree());
}

namespace {

// A first start listening in a folder of its own, with timers the test fires.
struct ListeningChannel
{
    // Members are destroyed in reverse order, so the channel goes first, while its timers and its
    // folder still exist. Keep them declared before it.
    QTemporaryDir dir;
    tarnwick::ManualTimerFactory timers;
    LocalSocketInstanceChannel channel { channelName, dir.path(), &timers };
    QList<QUrl> received;

    ListeningChannel()
    {
        // EXPECT, because a fatal ASSERT returns from the function, which gtest does not allow in
        // a constructor.
        EXPECT_TRUE(channel.claim());
        QObject::connect(
            &channel, &InstanceChannel::urlReceived, [this](const QUrl& url) { received.append(url); });
    }

    // A client connected to the channel and taken in (its idle timer made).
    std::unique_ptr<QLocalSocket> connectClient()
    {
        // waitForConnected succeeds once the system has queued the connection, before the channel
        // has accepted it. An additional timer is the sign that it was taken in, so the number is
        // noted before connecting.
        const std::size_t timersBefore = timers.timers().size();
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(channel.socketPath());
        EXPECT_TRUE(socket->waitForConnected(5000));
        EXPECT_TRUE(tarnwick::test::waitUntil([&] { return timers.timers().size() > timersBefore; }));
        return socket;
    }
};

// The close reaches the client as an event, so the state is waited for rather than read once.
bool disconnected(QLocalSocket& socket)
{
    return tarnwick::test::waitUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; });
}

} // namespace

TEST(InstanceChannel, IdleConnectionsAreClosedAndTheirNumberIsCapped)
{
    ListeningChannel first;
    auto idle = first.connectClient();
    // Without a line end this is not a complete address, and the connection stays open until its
    // timer fires.
    idle->write("tarnwick-mac://no-line-end");
    idle->flush();
    tarnwick::test::processEvents();
    EXPECT_EQ(idle->state(), QLocalSocket::ConnectedState);
    first.timers.fireAll();
    EXPECT_TRUE(disconnected(*idle)) << "a connection without a full line is closed in time";
    // The first client is gone before the places are filled, so it cannot take up one of them.
    idle.reset();
    tarnwick::test::processEvents();

    std::vector<std::unique_ptr<QLocalSocket>> open;
    for (int i = 0; i < LocalSocketInstanceChannel::maxConnections; ++i)
        open.push_back(first.connectClient());
    // A refused client still connects at first and is then closed, so the disconnect is what shows
    // the refusal. connectClient does not fit here, as it waits for a new timer.
    QLocalSocket extra;
    extra.connectToServer(first.channel.socketPath());
    ASSERT_TRUE(extra.waitForConnected(5000));
    EXPECT_TRUE(disconnected(extra)) << "one more than the cap is refused";
    // The cap turns away the newcomer and leaves the connections already open alone.
    for (const auto& socket : open)
        EXPECT_EQ(socket->state(), QLocalSocket::ConnectedState);
}

TEST(InstanceChannel, AStartThatFindsNoRoomTriesAgainAndSaysWhenItCouldNotHandOver)
{
    ListeningChannel first;
    std::vector<std::unique_ptr<QLocalSocket>> held;
    for (int i = 0; i < LocalSocketInstanceChannel::maxConnections; ++i)
        held.push_back(first.connectClient());
    const QUrl invite(QStringLiteral("tarnwick-mac://add-friend?code=AB12"));

    LocalSocketInstanceChannel second(channelName, first.dir.path());
    ASSERT_FALSE(second.claim());
    // The connection itself succeeds before the channel closes it, so having connected cannot be
    // taken as delivery.
    EXPECT_FALSE(second.sendToRunningInstance({ invite })) << "refused, yet told it was handed over";

    int pauses = 0;
    second.setPauseBetweenClaims([&] { ++pauses; });
    EXPECT_EQ(second.handOverOrClaim({ invite }), InstanceChannel::HandOver::failed);
    // There is a pause between attempts but none after the last, hence one fewer than the
    // attempts.
    EXPECT_EQ(pauses, LocalSocketInstanceChannel::claimAttempts - 1);
    tarnwick::test::processEvents();
    EXPECT_TRUE(first.received.isEmpty());

    // The held connections go idle and are closed while the start tries again.
    pauses = 0;
    // Three attempts are refused, the third pause closes the idle connections, and the fourth
    // attempt gets through: three pauses again, counted from the reset above.
    second.setPauseBetweenClaims([&] {
        if (++pauses == 3)
            first.timers.fireAll();
    });
    EXPECT_EQ(second.handOverOrClaim({ invite }), InstanceChannel::HandOver::sent);
    EXPECT_EQ(pauses, 3);
    // Exactly one copy arrives, although the same address was tried several times.
    EXPECT_EQ(first.received, QList<QUrl> { invite });
}

TEST(InstanceChannel, AnOverlongAddressIsDroppedWholeAndNeverSentCut)
{
    ListeningChannel first;
    auto client = first.connectClient();
    // The letters and the address form a single line. If only the first maxUrlLength bytes were
    // thrown away, the rest would read as a valid address with code=tail. The next line on the
    // same connection must still be taken.
    const QByteArray overlong = QByteArray(LocalSocketInstanceChannel::maxUrlLength, 'a')
        + "tarnwick-mac://auth-callback?code=tail\n";
    client->write(overlong + "tarnwick-mac://auth-callback?code=next\n");
    client->flush();
    ASSERT_TRUE(tarnwick::test::waitUntil([&] { return !first.received.isEmpty(); }));
    tarnwick::test::processEvents();
    EXPECT_EQ(first.received, QList<QUrl> { QUrl(QStringLiteral("tarnwick-mac://auth-callback?code=next")) });

    LocalSocketInstanceChannel second(channelName, first.dir.path());
    ASSERT_FALSE(second.claim());
    // The text before the filling is 34 characters long, so the address is 34 over the limit. The
    // sender has to refuse it instead of cutting it.
    const QUrl tooLong(QStringLiteral("tarnwick-mac://auth-callback?code=")
        + QString(LocalSocketInstanceChannel::maxUrlLength, u'c'));
    EXPECT_FALSE(second.sendToRunningInstance({ tooLong }));
    tarnwick::test::processEvents();
    EXPECT_EQ(first.received.size(), 1) << "nothing of it arrives";
}

TEST(InstanceChannel, ListensAgainAfterAcceptingFailedAtTheFileLimit)
{
    ListeningChannel first;
    QLocalSocket waiting;
    // Connects before the limit is lowered, because the client needs a descriptor of its own. The
    // connection then waits for the channel to accept it.
    waiting.connectToServer(first.channel.socketPath());
    ASSERT_TRUE(waiting.waitForConnected(5000));

    // No file descriptor is left for the accepted connection: Qt's server stops listening.
    rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    // dup returns the lowest free number. If that is 20, then 0 to 19 are in use, and a limit of
    // 20 allows no number above 19, so no descriptor can be opened.
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit tight = limit;
    // Only the soft limit is lowered; with the hard limit untouched the process may raise it
    // again.
    tight.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    // Stopping drops the connection it could not take; the channel may listen again at once.
    const bool stopped = tarnwick::test::waitUntil([&] {
        // Either sign is enough: the channel may listen again so soon that the missing file is not
        // seen, but the waiting client has then been dropped.
        return !QFile::exists(first.channel.socketPath())
            || waiting.state() == QLocalSocket::UnconnectedState;
    });
    // Put back before the result is checked, so a failure does not leave the rest of the run
    // without descriptors.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    ASSERT_TRUE(stopped) << "the server kept listening";

    // It tries again after a while.
    first.timers.fireAll();
    EXPECT_TRUE(tarnwick::test::spinUntil([&] { return first.channel.isListening(); }));
    LocalSocketInstanceChannel second(channelName, first.dir.path());
    // Hands over a real address, since listening again counts only if a start can reach the
    // channel.
    EXPECT_TRUE(
        second.sendToRunningInstance({ QUrl(QStringLiteral("tarnwick-mac://auth-callback?code=x")) }));
    EXPECT_TRUE(tarnwick::test::waitUntil([&] { return !first.received.isEmpty(); }));
}

TEST(InstanceChannel, ListensAgainAsSoonAsItsSocketFileGoesAndChecksNothingOnATimer)
{
    ListeningChannel first;
    // Asks for the timers anew on each call, so those made after the lambda are covered too.
    const auto timerRunning = [&] {
        const auto made = first.timers.timers();
        return std::any_of(made.cbegin(), made.cend(), [](const auto* timer) { return timer->isActive(); });
    };
    EXPECT_FALSE(timerRunning()) << "while listening, nothing wakes the program";

    // Removed by anyone (a cleaner of the runtime folder): a second start could no longer reach it.
    ASSERT_TRUE(QFile::remove(first.channel.socketPath()));
    // No timer is fired between the removal and this wait, so the removal itself has to bring the
    // socket back.
    ASSERT_TRUE(tarnwick::test::waitUntil([&] { return QFile::exists(first.channel.socketPath()); }));
    EXPECT_FALSE(timerRunning());

    LocalSocketInstanceChannel second(channelName, first.dir.path());
    EXPECT_TRUE(
        second.sendToRunningInstance({ QUrl(QStringLiteral("tarnwick-mac://auth-callback?code=y")) }));
    EXPECT_TRUE(tarnwick::test::waitUntil([&] { return !first.received.isEmpty(); }));
}

TEST(InstanceChannel, ListensAgainOnceAFileOrSymlinkRenamedOverItsSocketIsGoneAndLeavesItAlone)
{
    for (const bool symlink : { false, true }) {
        SCOPED_TRACE(symlink ? "a symlink" : "a file");
        ListeningChannel first;
        const QString socket = first.channel.socketPath();
        const QString other = first.dir.filePath(QStringLiteral("other"));
        if (symlink) {
            // The target is not created, so the link dangles. QFile::exists follows links and
            // would report nothing there, which is why isSymLink is asked below.
            ASSERT_TRUE(QFile::link(first.dir.filePath(QStringLiteral("elsewhere")), other));
        } else {
            QFile file(other);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("someone's");
        }
        // rename replaces the socket in one step, so its path is not empty in between. The channel
        // has to notice a different file there, not just a missing one.
        ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(socket).constData()), 0);
        EXPECT_TRUE(tarnwick::test::spinUntil([&] { return !first.channel.isListening(); }));
        // Gives the channel the chance to try again while the path is taken; it must neither
        // remove nor overwrite what is there.
        first.timers.fireAll();
        tarnwick::test::processEvents();
        const QFileInfo taken(socket);
        // "someone's" is 9 bytes long, so the size shows that the file kept its content.
        EXPECT_TRUE(symlink ? taken.isSymLink() : taken.size() == 9) << "what someone else put there stays";

        // Cleared: the channel listens again without waiting for a timer, and a second start reaches it.
        ASSERT_TRUE(QFile::remove(socket));
        EXPECT_TRUE(tarnwick::test::spinUntil([&] { return first.channel.isListening(); }));
        LocalSocketInstanceChannel second(channelName, first.dir.path());
        EXPECT_TRUE(
            second.sendToRunningInstance({ QUrl(QStringLiteral("tarnwick-mac://auth-callback?code=z")) }));
        EXPECT_TRUE(tarnwick::test::waitUntil([&] { return !first.received.isEmpty(); }));
    }
}

TEST(InstanceChannel, RefusedConnectionsAreLoggedOnceAMinuteWithTheirCount)
{
    ListeningChannel first;
    tarnwick::ManualClock clock;
    // The clock is replaced before anything is refused, so the logging interval depends on the
    // test alone.
    first.channel.setClock(clock);
    std::vector<std::unique_ptr<QLocalSocket>> open;
    for (int i = 0; i < LocalSocketInstanceChannel::maxConnections; ++i)
        open.push_back(first.connectClient());
    // An ASSERT that fails in here returns only from the lambda; the test itself goes on.
    const auto refuseOne = [&] {
        QLocalSocket extra;
        extra.connectToServer(first.channel.socketPath());
        ASSERT_TRUE(extra.waitForConnected(5000));
        EXPECT_TRUE(disconnected(extra));
    };
    // Made after the places are filled, so only warnings from the refusals are counted.
    tarnwick::test::WarningCount warnings;
    // Twenty refusals at one unchanged time of the clock: the first is logged and the other 19 add
    // no line.
    for (int i = 0; i < 20; ++i)
        refuseOne();
    EXPECT_EQ(warnings(), 1) << "a flood of connections is one line";
    // Just past the minute, the next refusal may be logged again, which makes two lines for 21
    // refusals.
    clock.advance(61);
    refuseOne();
    EXPECT_EQ(warnings(), 2);
}
