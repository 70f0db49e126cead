/*
 * Makes one process per folder the running instance by a lock on the folder, and carries addresses
 * from later processes to it over a local socket. claim() takes the lock first and only then
 * starts listening. On the sending side, sendToRunningInstance() writes one address per line and
 * counts the line feeds that acceptConnections() returns for them; handOverOrClaim() alternates
 * sending and claiming until one works. When listening fails, retryLater() and
 * listenAgainIfStopped() call each other through m_listenCheck, and both do nothing without m_lock
 * or after withdraw().
 */
#include "Platform/Instance/LocalSocketInstanceChannel.h"

#include "Platform/Browser/PeerCredentials.h"
#include "Platform/PlatformLog.h"
#include "Platform/Sockets/LocalSocketListener.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tarnwick::platform {
namespace {

// Applies separately to connecting, writing and disconnecting: with the wait for answers, one send
// can block for about 11 seconds (2 + 2 + 5 + 2).
constexpr int connectTimeoutMs = 2000;
// Long enough for an instance busy starting up: an address answered late would be sent twice.
constexpr int answerTimeoutMs = 5000;

// The folder, made if need be, and only when it is ours and closed to others.
bool preparePrivateFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    struct stat info
    {
    };
    const QByteArray path = QFile::encodeName(folder);
    // The owner is checked before the mode, since another owner could open the folder again at any
    // time.
    if (::stat(path.constData(), &info) != 0 || info.st_uid != ::geteuid())
        return false;
    // Any bit for group or others counts: 0755 & 077 leaves 055, so the mode is set to 0700; 0700
    // leaves 0 and nothing is changed.
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

} // namespace

// The order of the members in the class matters: socketPath() reads m_name and m_folder while
// m_listener is being made, and m_timers may refer to what m_ownTimers holds.
LocalSocketInstanceChannel::LocalSocketInstanceChannel(
    QString name, QString folder, TimerFactory* timers, QObject* parent)
    : InstanceChannel(parent)
    , m_name(std::move(name))
    , m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                                : std::move(folder))
    , m_ownTimers(timers ? nullptr : std::make_unique<QtTimerFactory>())
    , m_timers(timers ? *timers : *m_ownTimers)
    , m_listener(new LocalSocketListener(socketPath(), 4, this))
{
    connect(m_listener, &LocalSocketListener::newConnection, this,
        &LocalSocketInstanceChannel::acceptConnections);
    connect(m_listener, &LocalSocketListener::changed, this, [this] {
        // With a reason for the stop, trying again at once would likely fail too, so the try is
        // delayed; without one it is made right away.
        if (const QString why = m_listener->stoppedBecause(); !why.isEmpty())
            retryLater(why);
        else
            listenAgainIfStopped();
    });
}

LocalSocketInstanceChannel::~LocalSocketInstanceChannel()
{
    // The listener is a child object, deleted only after the members, m_lock among them. Closing
    // it here ends listening while the lock is still held.
    m_listener->close();
}

bool LocalSocketInstanceChannel::isListening() const
{
    return m_listener->isListening();
}

void LocalSocketInstanceChannel::setClock(const Clock& clock)
{
    m_otherUsers.setClock(clock);
    m_overCap.setClock(clock);
}

QString LocalSocketInstanceChannel::socketPath() const
{
    return QDir(m_folder).filePath(m_name + QStringLiteral(".instance"));
}

// True does not promise that the socket listens: it is also the result when the folder cannot be
// made private, and when the lock is held but listening failed and is to be tried again.
bool LocalSocketInstanceChannel::claim()
{
    if (m_listener->isListening())
        return true;
    if (!preparePrivateFolder(m_folder)) {
        qCWarning(lcPlatform) << "The instance channel's folder is not private; running without it.";
        return true;
    }
    // The folder itself, not a file in it that anyone could delete to let a second instance in.
    m_lock = std::make_unique<FileLock>(m_folder);
    if (!m_lock->tryLock()) {
        // A non-null m_lock stands for a lock that is held; the listening code relies on that.
        m_lock.reset();
        return false;
    }
    // Must exist before the first try to listen, which stops this timer on success.
    if (!m_listenCheck)
        m_listenCheck = m_timers.makeTimer();
    listenAgainIfStopped();
    return true;
}

void LocalSocketInstanceChannel::withdraw()
{
    // Set before the listener closes, so that a change signalled by closing cannot start it
    // listening again.
    m_withdrawn = true;
    m_listenCheck.reset();
    m_listener->close();
}

// The first try comes at once; 100 tries have 99 pauses of 100 ms between them, about 9.9 seconds.
// The default pause blocks the thread, so no events are handled meanwhile.
bool LocalSocketInstanceChannel::claimWhenFree()
{
    for (int attempt = 0; attempt < claimAttempts; ++attempt) {
        if (attempt > 0) {
            if (m_pause)
                m_pause();
            else
                QThread::msleep(claimPauseMs);
        }
        if (claim())
            return true;
    }
    return false;
}

void LocalSocketInstanceChannel::listenAgainIfStopped()
{
    // Without the lock the socket at the path may belong to another instance and must not be
    // touched.
    if (!m_lock || m_withdrawn)
        return;
    // Whoever held the lock before is gone (or it is this process): a socket at the path is stale.
    const QString why = m_listener->listen();
    if (why.isEmpty()) {
        // A delay other than 0 means an earlier try failed and was logged, so only then is the
        // recovery worth a line. Setting it back to 0 makes the next failure log again and start
        // from the shortest delay.
        if (m_listenRetryMs != 0)
            qCInfo(lcPlatform) << "The instance channel listens again.";
        m_listenCheck->stop();
        m_listenRetryMs = 0;
        return;
    }
    retryLater(why);
}

void LocalSocketInstanceChannel::retryLater(const QString& why)
{
    // An active timer means a try is already due; further reports must not lengthen the delay.
    if (!m_lock || m_withdrawn || !m_listenCheck || m_listenCheck->isActive())
        return;
    if (m_listenRetryMs == 0)
        qCWarning(lcPlatform).noquote() << "The instance channel could not listen:" << why;
    // The delays run 1000, 2000, 4000, 8000, 16000 and then 30000 ms, where doubling would give
    // 32000.
    m_listenRetryMs
        = m_listenRetryMs == 0 ? listenRetryFirstMs : std::min(m_listenRetryMs * 2, listenRetryMaxMs);
    // The next try restarts this timer, which must not happen inside its own callback.
    m_listenCheck->start(m_listenRetryMs, [this] {
        // The timer repeats by itself. It must also be inactive when the queued try runs, or a new
        // failure would find it active and schedule nothing.
        m_listenCheck->stop();
        QMetaObject::invokeMethod(
            this, &LocalSocketInstanceChannel::listenAgainIfStopped, Qt::QueuedConnection);
    });
}

namespace {

// Waits, running the event loop, until the instance has answered `wanted` lines; false when it closes
// the connection first (it had no room for it) or does not answer in time.
bool awaitAnswers(QLocalSocket& socket, int wanted)
{
    int answered = 0;
    const auto take = [&] { answered += int(socket.readAll().count('\n')); };
    // Answers may have come in while the payload was being written, before readyRead was
    // connected; no signal would tell of them again.
    take();
    if (answered >= wanted)
        return true;
    // A connection that has already ended emits no further disconnected, so the loop would run
    // until the deadline.
    if (socket.state() != QLocalSocket::ConnectedState)
        return false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        take();
        if (answered >= wanted)
            loop.quit();
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(answerTimeoutMs);
    loop.exec();
    // Counts answers that arrived together with the end of the connection.
    take();
    return answered >= wanted;
}

bool fitsTheChannel(const QList<QUrl>& urls)
{
    if (urls.size() > LocalSocketInstanceChannel::maxUrlsPerConnection) {
        qCWarning(lcPlatform) << "Too many addresses for the running instance; nothing was sent.";
        return false;
    }
    // Measures the encoded form, which is what gets sent: "é" becomes "%C3%A9", six bytes.
    for (const QUrl& url : urls) {
        // Cut short, an address would name something else.
        if (url.toEncoded().size() > LocalSocketInstanceChannel::maxUrlLength) {
            qCWarning(lcPlatform) << "An address too long for the running instance was not sent.";
            return false;
        }
    }
    return true;
}

} // namespace

InstanceChannel::HandOver LocalSocketInstanceChannel::handOverOrClaim(const QList<QUrl>& urls)
{
    // Checked before the loop because no later try could change the outcome, and a refusal by
    // sendToRunningInstance() would look like an instance that is gone.
    if (!fitsTheChannel(urls))
        return HandOver::failed;
    for (int attempt = 0; attempt < claimAttempts; ++attempt) {
        if (attempt > 0) {
            if (m_pause)
                m_pause();
            else
                QThread::msleep(claimPauseMs);
        }
        if (sendToRunningInstance(urls))
            return HandOver::sent;
        if (claim())
            return HandOver::claimed;
    }
    return HandOver::failed;
}

bool LocalSocketInstanceChannel::sendToRunningInstance(const QList<QUrl>& urls)
{
    if (!fitsTheChannel(urls))
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    // Checked before anything is written, so that no address reaches a process of another user.
    const auto peer = peerCredentials(socket.socketDescriptor());
    if (!peer || peer->uid != ::geteuid()) {
        qCWarning(lcPlatform) << "The instance channel is held by another user; nothing was sent.";
        return false;
    }
    QByteArray payload;
    for (const QUrl& url : urls)
        payload += url.toEncoded() + '\n';
    // Without addresses the connection itself is the proof that an instance listens, and there is
    // no answer to wait for.
    if (!payload.isEmpty()) {
        socket.write(payload);
        if (!socket.waitForBytesWritten(connectTimeoutMs) || !awaitAnswers(socket, int(urls.size())))
            return false;
    }
    socket.disconnectFromServer();
    // The disconnect may have completed at once, and then there is nothing to wait for. The result
    // stays true either way, as every address has been answered.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(connectTimeoutMs);
    return true;
}

void LocalSocketInstanceChannel::acceptConnections()
{
    // One signal may stand for several waiting connections, so all are taken.
    while (QLocalSocket* socket = m_listener->nextPendingConnection()) {
        const auto peer = peerCredentials(socket->socketDescriptor());
        if (!peer || peer->uid != ::geteuid()) {
            if (const int count = m_otherUsers.note())
                qCWarning(lcPlatform)
                    << "Connections to the instance channel from another user were refused:" << count
                    << "since the last such line.";
            // A refused socket has no handler that deletes it on disconnect, unlike an accepted
            // one, so it is deleted here.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (m_connections >= maxConnections) {
            if (const int count = m_overCap.note())
                qCWarning(lcPlatform) << "Too many connections to the instance channel; refused" << count
                                      << "since the last such line.";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_connections;
        QPointer<LocalSocketInstanceChannel> self(this);
        // The place is freed when the socket is destroyed, not when it disconnects. The guarded
        // pointer covers sockets that go while the channel itself is being destroyed.
        connect(socket, &QObject::destroyed, this, [self] {
            if (self)
                --self->m_connections;
        });

        // What one connection remembers between readyRead signals; its handlers share it, and it
        // goes with them.
        struct Reading
        {
            int received = 0;
            // Within a line too long to take: its bytes are thrown away up to its end.
            bool discarding = false;
            std::unique_ptr<RepeatingTimer> idle;
        };
        auto reading = std::make_shared<Reading>();
        reading->idle = m_timers.makeTimer();
        // A connection that sends no full line in time is closed, so idle ones cannot pile up.
        const QPointer<QLocalSocket> guarded(socket);
        const auto startIdleTimer = [reading, guarded] {
            // The callback holds only the socket, not `reading`: the timer belongs to `reading`,
            // and the two would keep each other alive.
            reading->idle->start(lineTimeoutMs, [guarded] {
                if (guarded)
                    guarded->abort();
            });
        };
        const auto readLines = [this, socket, reading, startIdleTimer] {
            while (reading->received < maxUrlsPerConnection) {
                // An unfinished line stays in the socket's buffer until its end arrives, as long
                // as it is at most two bytes over the limit.
                if (!socket->canReadLine()) {
                    // Too long a line is dropped whole, as it comes: a part of it would name another
                    // address.
                    if (reading->discarding || socket->bytesAvailable() > maxUrlLength + 2) {
                        socket->skip(socket->bytesAvailable());
                        reading->discarding = true;
                    }
                    return;
                }
                const QByteArray line = socket->readLine().trimmed();
                // Dropped lines count too, so they use up the connection's allowance.
                ++reading->received;
                // Taken (kept or dropped): the sender waits for this to know it was heard.
                socket->write("\n");
                // Only a full line restarts the time limit; single bytes trickling in do not
                // extend it.
                startIdleTimer();
                // Resets the flag along with testing it, so only the tail of the long line is
                // dropped and the next line is read normally. The size test catches a long line
                // that arrived complete.
                if (std::exchange(reading->discarding, false) || line.size() > maxUrlLength)
                    continue;
                // Strict parsing rejects a malformed address instead of repairing it into a
                // different one.
                const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
                if (!line.isEmpty() && url.isValid())
                    Q_EMIT urlReceived(url);
            }
            // A sender that overruns the limits is cut off.
            socket->abort();
        };
        connect(socket, &QLocalSocket::readyRead, this, readLines);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        startIdleTimer();
        // Lines that arrived before readyRead was connected are read now.
        readLines();
    }
}

} // namespace tarnwick::platform
