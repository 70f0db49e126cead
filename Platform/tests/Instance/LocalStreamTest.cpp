/*
 * Runs a local socket server and its clients in one process, over a socket file in the test's own
 * folder. A client writes, the accepted stream at the other end reports data and hang-up through
 * signals, and the tests wait for those signals before checking the order and content of what
 * arrived. The remaining tests look at the file system: what listening does to a file already at
 * the path, what closing removes, which permissions the socket gets, and which paths refuse a
 * connection.
 */
#include "Platform/LocalStream.h"

#include "Platform/LocalStreamServer.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarnwick;
using namespace tarnwick::platform;

namespace {

class LocalStreamTest : public test::TempDirTest
{
protected:
    // Has to run before connectClient(), which connects to the path set here. The ASSERT leaves
    // just this helper, so after a failed listen the test body still goes on.
    void listen()
    {
        socket = path(QStringLiteral("socket"));
        ASSERT_TRUE(server.listen(socket)) << server.errorString().toStdString();
        QObject::connect(
            &server, &LocalStreamServer::newConnection, [this](LocalStream* s) { accepted.append(s); });
    }
    // A client, once the server has taken its connection (the last of `accepted`).
    std::unique_ptr<LocalStream> connectClient()
    {
        // Counted before connecting, so an accept that happens while connectTo() is still running
        // is not missed by the wait below.
        const qsizetype before = accepted.size();
        QString error;
        auto client = LocalStream::connectTo(socket, 5000, &error);
        EXPECT_TRUE(client) << error.toStdString();
        EXPECT_TRUE(test::waitUntil([&] { return accepted.size() > before; }));
        return client;
    }

    QString socket;
    LocalStreamServer server;
    // A QPointer turns null when its stream is deleted, so entries here can outlive their streams
    // without dangling.
    QList<QPointer<LocalStream>> accepted;
};

// A socket file left behind by a process that is gone: bound, never listened on, never removed.
void leaveDeadSocketFile(const QString& path)
{
    sockaddr_un address;
    ASSERT_TRUE(localSocketAddress(QFile::encodeName(path), address));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // bind() creates the file, and closing the descriptor does not unlink it. Without a listen(),
    // a later connect finds a socket file with nobody behind it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

} // namespace

TEST_F(LocalStreamTest, AMessageLargerThanTheSocketTakesGoesOutAsItDrainsAndArrivesWhole)
{
    listen();
    auto client = connectClient();
    LocalStream* peer = accepted.last();
    QByteArray message(8 * 1024 * 1024, Qt::Uninitialized);
    // The pattern repeats every 251 bytes: byte 35 is 245, and byte 36 is 252 % 251 = 1. That
    // period does not line up with power-of-two buffer sizes, so a lost or swapped block shows up
    // in the comparison.
    for (qsizetype i = 0; i < message.size(); ++i)
        message[i] = char(i * 7 % 251);

    client->write(message);
    // The handler that drains the peer is connected further down, so what the socket cannot take
    // has to stay queued in the client.
    EXPECT_GT(client->bytesToWrite(), 0) << "the socket takes only part of it at once";
    EXPECT_FALSE(client->flush(0)) << "nobody reads yet";

    QByteArray received;
    QObject::connect(peer, &LocalStream::readyRead, [&] { received += peer->readAll(); });
    ASSERT_TRUE(test::waitUntil([&] { return received.size() >= message.size(); }));
    EXPECT_EQ(client->bytesToWrite(), 0);
    // Compared inside EXPECT_TRUE, so a mismatch does not print two arrays of 8 MiB.
    EXPECT_TRUE(received == message);
}

TEST_F(LocalStreamTest, APeerHangingUpIsToldAfterWhatItSentAndNeverFromInsideWrite)
{
    listen();
    auto client = connectClient();
    LocalStream* peer = accepted.last();
    QByteArrayList events;
    QObject::connect(peer, &LocalStream::readyRead, [&] {
        while (peer->canReadLine())
            events.append(peer->readLine());
        // Appended even when empty, so one more readyRead, or data arriving in pieces, would
        // change the list and fail the exact comparison below.
        events.append(peer->readAll());
    });
    QObject::connect(peer, &LocalStream::disconnected, [&] { events.append("hung up"); });
    client->write("first\nsecond\nrest");
    // All 17 bytes must have left the client before reset() destroys it; otherwise the tail could
    // be lost with the stream.
    ASSERT_TRUE(client->flush(5000));
    client.reset();
    ASSERT_TRUE(test::waitUntil([&] { return events.contains("hung up"); }));
    EXPECT_EQ(events, (QByteArrayList { "first\n", "second\n", "rest", "hung up" }));
    EXPECT_FALSE(peer->isOpen());

    // Writing to a peer that has gone neither ends the program nor reports in the middle of write().
    auto writer = connectClient();
    int hangUps = 0;
    QObject::connect(writer.get(), &LocalStream::disconnected, [&] { ++hangUps; });
    // Ends the server's side directly, so the write that follows meets a closed connection.
    delete accepted.last().data();
    writer->write(QByteArray(1024, 'x'));
    // Checked before any further wait: a report from inside write() would already have been
    // counted.
    EXPECT_EQ(hangUps, 0);
    ASSERT_TRUE(test::waitUntil([&] { return hangUps > 0; }));
    // The stream is closed by now. Events are processed once more so that a second, late report
    // would still be counted.
    writer->write("more");
    test::processEvents();
    EXPECT_EQ(hangUps, 1);
    EXPECT_FALSE(writer->isOpen());
}

TEST_F(LocalStreamTest, ListeningReplacesWhatIsAtThePathAndClosingRemovesOnlyItsOwnFile)
{
    const QString path = this->path(QStringLiteral("socket"));
    // Tells whether a connection made through the path reaches this very server; the file merely
    // existing would not prove that.
    const auto serves = [&path](LocalStreamServer& server) {
        int taken = 0;
        const auto connection
            = QObject::connect(&server, &LocalStreamServer::newConnection, [&](LocalStream* s) {
                  ++taken;
                  // Deleted from inside the signal handler, so the server must not touch the
                  // stream after emitting.
                  delete s;
              });
        const auto client = LocalStream::connectTo(path, 5000);
        const bool served = client && test::waitUntil([&] { return taken > 0; });
        // The handler refers to the local counter, so it has to be gone before this function
        // returns.
        QObject::disconnect(connection);
        return served;
    };
    // Returning void lets the steps use ASSERT macros. Such a failure leaves just the step, which
    // is why the loop checks again that the file exists.
    const std::vector<std::pair<const char*, std::function<void()>>> leftovers {
        { "a plain file",
            [&] {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            } },
        { "a socket file nobody listens on", [&] { leaveDeadSocketFile(path); } },
    };
    for (const auto& [name, leave] : leftovers) {
        SCOPED_TRACE(name);
        leave();
        ASSERT_TRUE(QFileInfo::exists(path));
        LocalStreamServer server;
        // bind() refuses a path that already exists, so listening has to get the leftover out of
        // the way first.
        ASSERT_TRUE(server.listen(path)) << server.errorString().toStdString();
        EXPECT_TRUE(serves(server));
        server.close();
        EXPECT_FALSE(QFileInfo::exists(path));
    }

    // A server that took the path over keeps its file when the one before it closes.
    LocalStreamServer earlier;
    LocalStreamServer later;
    ASSERT_TRUE(earlier.listen(path));
    ASSERT_TRUE(later.listen(path));
    // The path now names the later server's socket. Unlinking by name alone would cut off a server
    // that is still running.
    earlier.close();
    EXPECT_TRUE(serves(later));
    later.close();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(LocalStreamTest, TheSocketFileIsItsOwnersAloneWhateverTheUmask)
{
    const QString path = this->path(QStringLiteral("socket"));
    // With a umask of 0 nothing is masked out, so the file's mode depends on the server alone. The
    // old value is put back before the ASSERT, so a failure does not leak it into other tests.
    const mode_t umask = ::umask(0);
    LocalStreamServer server;
    const bool listening = server.listen(path);
    ::umask(umask);
    ASSERT_TRUE(listening) << server.errorString().toStdString();

    struct stat info
    {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_uid, ::geteuid());
    // Sockets are listed only with QDir::System, and dot files only with QDir::Hidden; without
    // these flags a leftover would go unnoticed.
    EXPECT_EQ(
        QDir(tempDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("socket") })
        << "nothing is left of where it was made";

    if (::geteuid() != 0)
        GTEST_SKIP() << "trying another user needs root";
    // Another user, with the folder open to all: a socket opened to everyone lets them in, this one not.
    LocalStreamServer open;
    const QString openPath = this->path(QStringLiteral("open"));
    ASSERT_TRUE(open.listen(openPath));
    // The open socket is the control case: it shows that the other user can reach the folder at
    // all, so a refusal by the first socket comes from its own mode.
    ASSERT_EQ(::chmod(QFile::encodeName(openPath).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(tempDir.path()).constData(), 0755), 0);
    sockaddr_un closedAddress;
    sockaddr_un openAddress;
    ASSERT_TRUE(localSocketAddress(QFile::encodeName(path), closedAddress));
    ASSERT_TRUE(localSocketAddress(QFile::encodeName(openPath), openAddress));
    // The change of user cannot be undone, so it happens in a child. The child leaves through
    // _exit(), which skips the exit handlers and buffers it shares with the test program.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto tryConnect = [](const sockaddr_un& address) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0
                                                                                                   : errno;
        };
        // The group goes first, because after setuid() the process may no longer change it. Exit
        // codes: 10 the user could not be changed, 11 the control socket was out of reach, 12 the
        // closed socket did not answer EACCES.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(10);
        if (tryConnect(openAddress) != 0)
            ::_exit(11);
        ::_exit(tryConnect(closedAddress) == EACCES ? 0 : 12);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only for a child that exited by itself, not for one ended by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 11)
        GTEST_SKIP() << "the test's folder cannot be reached by another user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another user connected";
}

TEST_F(LocalStreamTest, ConnectingWhereNothingListensFailsWithTheReason)
{
    const QString dead = path(QStringLiteral("dead"));
    leaveDeadSocketFile(dead);
    // Three different failures: no file, a file without a listener, and a name already as long as
    // sun_path (108 bytes on Linux), which no longer fits once its folder stands in front.
    for (const QString& where :
        { path(QStringLiteral("missing")), dead, path(QString(sizeof(sockaddr_un::sun_path), u'x')) }) {
        SCOPED_TRACE(where.toStdString());
        QString error;
        EXPECT_FALSE(LocalStream::connectTo(where, 5000, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}
