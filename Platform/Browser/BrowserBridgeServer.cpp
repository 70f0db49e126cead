/*
 * Listens on a private local socket for the browsers' bridge hosts and matches their replies to
 * the requests sent to them. A connection is admitted by its peer process and has to send a hello
 * before it is listed under a browser. send() writes to the latest connection of a browser and
 * files a pending entry under a fresh id; the entry ends through a reply, a dropped connection,
 * the sweep for deadlines or the destructor. The maps have no lock, so calls must come on this
 * object's thread, which BridgeBrowserScripting reaches through queued calls. Failed listening is
 * retried with growing delays once start() or a listener change has set that going.
 */
#include "Platform/Browser/BrowserBridgeServer.h"

#include "Platform/Browser/Browsers.h"
#include "Platform/Browser/PeerCredentials.h"
#include "Platform/PlatformLog.h"
#include "Platform/Sockets/LocalSocketListener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick::platform {
namespace {

// Deadlines are looked at only this often, so a timeout may be reported about a quarter of a
// second late.
constexpr int sweepIntervalMs = 250;

// The socket's folder must belong to this user and be closed to everyone else.
bool prepareBridgeFolder(const QString& folder, QString* error)
{
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    // The result is not needed, as the check below looks at what the folder is really like
    // afterwards.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct stat info
    {
    };
    // lstat() does not follow a symbolic link, so a link in the folder's place fails the directory
    // test. Mode 0700 passes; 0750 does not.
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::getuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        *error = QStringLiteral("%1 is not a private folder of this user").arg(folder);
        return false;
    }
    return true;
}

} // namespace

BrowserBridgeServer::BrowserBridgeServer(
    Options options, const Clock& clock, TimerFactory& timers, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_clock(clock)
    , m_sweepTimer(timers.makeTimer())
    , m_retryTimer(timers.makeTimer())
    , m_listener(new LocalSocketListener(m_options.socketPath, 30, this))
    , m_refusals(clock)
{
    connect(m_listener, &LocalSocketListener::newConnection, this, &BrowserBridgeServer::accept);
    // The socket stopped (an accept failed) or its file was removed or replaced: listen again.
    connect(m_listener, &LocalSocketListener::changed, this, [this] {
        // Before the first listen() a change must not start the bridge by itself.
        if (!m_firstAttempt.isValid())
            return;
        if (const QString why = m_listener->stoppedBecause(); !why.isEmpty()) {
            reportFailure(why);
            retryLater();
            return;
        }
        // Harmless when the listener is still up, since listen() then returns at once.
        start();
    });
}

BrowserBridgeServer::~BrowserBridgeServer()
{
    m_sweepTimer->stop();
    m_retryTimer->stop();
    // The handlers run from a local copy, so one that calls back into this object does not alter
    // the map being walked.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& [id, request] : pending)
        request.done(BrowserOutcome<bridge::Reply>::failed(QStringLiteral("the browser bridge closed")));
    // Cut off before the sockets close, so that their disconnected signal cannot reach drop() on
    // an object being destroyed.
    for (auto& [socket, connection] : m_connections)
        socket->disconnect(this);
    m_listener->close();
}

bool BrowserBridgeServer::listen(QString* error)
{
    if (isListening())
        return true;
    // Kept through later failures, because withinGrace() counts from the first attempt.
    if (!m_firstAttempt.isValid())
        m_firstAttempt = m_clock.now();
    QString why;
    // An empty reason means success, from the folder check as well as from the listener.
    if (prepareBridgeFolder(QFileInfo(m_options.socketPath).absolutePath(), &why))
        why = m_listener->listen([this] { return mustKeepListener(); });
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        reportFailure(why);
        return false;
    }
    m_listeningSince = m_clock.now();
    m_retryTimer->stop();
    m_retryDelayMs = 0;
    // Only a change is announced: a success after a reported failure, or the first success to be
    // reported. Listening anew after the socket file was replaced stays quiet.
    if (!m_listenError.isEmpty() || !m_reportedListening) {
        m_listenError.clear();
        m_reportedListening = true;
        Q_EMIT listeningChanged();
    }
    return true;
}

void BrowserBridgeServer::reportFailure(const QString& why)
{
    // Retries repeat the same reason; it is logged and announced once.
    if (m_listenError == why)
        return;
    qCWarning(lcPlatform) << "browser bridge cannot listen:" << why;
    m_listenError = why;
    m_reportedListening = false;
    Q_EMIT listeningChanged();
}

// Asks whether the present listener on the path has to be left alone: a reason means yes, an empty
// string means its socket may be taken. The probe can block this thread for up to 200 ms.
QString BrowserBridgeServer::mustKeepListener() const
{
    const QString& path = m_options.socketPath;
    QLocalSocket probe;
    probe.connectToServer(path);
    if (!probe.waitForConnected(200))
        return {};
    // The kernel names the process that listens; the hosts trust only this program there, so any other
    // listener holds the socket for nothing and is replaced.
    const auto listener = peerCredentials(probe.socketDescriptor());
    probe.abort();
    if (listener && isTrustedPeer(*listener, ::getuid(), m_options.programExecutable))
        return QStringLiteral("another copy of the program already listens on %1 (process %2)")
            .arg(path, QString::number(listener->pid));
    qCWarning(lcPlatform) << "browser bridge takes its socket over from process"
                          << (listener ? listener->pid : 0) << (listener ? listener->executable : QString());
    return {};
}

void BrowserBridgeServer::start()
{
    if (!listen())
        retryLater();
}

void BrowserBridgeServer::retryLater()
{
    // A retry is already waiting; another failure must neither postpone it nor lengthen the delay.
    if (m_retryTimer->isActive())
        return;
    // With a first delay of 500 and a maximum of 3000 the waits are 500, 1000, 2000, 3000 and 3000
    // ms. The lower bound of 1 matters because 0 stands for a back-off that has not begun.
    m_retryDelayMs = m_retryDelayMs == 0 ? std::max(1, m_options.retryFirstMs)
                                         : std::min(m_retryDelayMs * 2, std::max(1, m_options.retryMaxMs));
    // The attempt is queued: it starts this timer again, which must not happen inside its own callback.
    m_retryTimer->start(m_retryDelayMs, [this] {
        m_retryTimer->stop();
        QMetaObject::invokeMethod(this, &BrowserBridgeServer::start, Qt::QueuedConnection);
    });
}

bool BrowserBridgeServer::isListening() const
{
    return m_listener->isListening();
}

bool BrowserBridgeServer::isConnected(const QString& browserId) const
{
    return socketFor(browserId) != nullptr;
}

QStringList BrowserBridgeServer::connectedBrowsers() const
{
    QStringList browsers;
    for (const auto& browser : supportedBrowsers()) {
        if (isConnected(browser.id))
            browsers.append(browser.id);
    }
    return browsers;
}

// The connection that greeted last is used. When it drops, the one before it takes over.
QLocalSocket* BrowserBridgeServer::socketFor(const QString& browserId) const
{
    const auto it = m_byBrowser.constFind(browserId);
    return it == m_byBrowser.constEnd() || it->isEmpty() ? nullptr : it->constLast();
}

void BrowserBridgeServer::accept()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_listener->nextPendingConnection()) {
        const auto peer = peerCredentials(socket->socketDescriptor());
        if (!peer || !isTrustedPeer(*peer, ::getuid(), m_options.trustedHostExecutable)) {
            // A count of 0 means this refusal gets no log line of its own and is left to a later
            // one.
            if (const int count = m_refusals.note())
                qCWarning(lcPlatform) << "browser bridge refused" << count
                                      << "connection(s) since its last such line, the latest from process"
                                      << (peer ? peer->pid : 0) << (peer ? peer->executable : QString());
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_connections.emplace(socket, std::make_unique<Connection>(socket));
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this,
            [this, socket] { drop(socket, QStringLiteral("the browser's bridge disconnected")); });
        // Data may have arrived before readyRead was connected; without this read a hello could
        // lie there until more bytes come.
        readFrom(socket);
    }
}

void BrowserBridgeServer::readFrom(QLocalSocket* socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    Connection& connection = *it->second;
    connection.reader.append(socket->readAll());
    while (auto body = connection.reader.next()) {
        handleMessage(connection, *body);
        // Handling a message can drop this connection, which destroys `connection` and its reader,
        // so the map is asked again before either is used.
        if (!m_connections.count(socket))
            return;
    }
    // Complete frames that came before the oversized one have been handled by now.
    if (connection.reader.oversized())
        drop(socket, QStringLiteral("the browser's bridge sent an oversized message"));
}

void BrowserBridgeServer::handleMessage(Connection& connection, const QByteArray& body)
{
    auto parsed = bridge::parseObject(body);
    // A body that is not a JSON object is skipped and the connection kept, as the frame boundaries
    // are still intact.
    if (const auto* why = std::get_if<QString>(&parsed)) {
        qCWarning(lcPlatform) << "browser bridge ignored a malformed message:" << *why;
        return;
    }
    const QJsonObject& object = std::get<QJsonObject>(parsed);

    // An empty browser marks a connection that has not greeted yet. Its first JSON object must be
    // a usable hello, or the connection is dropped.
    if (connection.browser.isEmpty()) {
        auto hello = bridge::parseHello(object);
        const auto* greeting = std::get_if<bridge::Hello>(&hello);
        if (!greeting || greeting->protocol != bridge::protocolVersion || !findBrowser(greeting->browser)) {
            qCWarning(lcPlatform) << "browser bridge dropped a host with an unusable hello";
            drop(connection.socket, QStringLiteral("unusable hello"));
            return;
        }
        connection.browser = greeting->browser;
        auto& sockets = m_byBrowser[connection.browser];
        sockets.append(connection.socket);
        // Further connections of the same browser are not announced; drop() likewise reports only
        // the loss of the last one.
        if (sockets.size() == 1)
            Q_EMIT browserConnected(connection.browser);
        return;
    }

    const auto id = bridge::messageId(object);
    const auto pending = id ? m_pending.find(*id) : m_pending.end();
    // The socket has to match as well, so that one connection cannot answer a request sent to
    // another. A reply that comes after its request timed out also ends here.
    if (pending == m_pending.end() || pending->second.socket != connection.socket) {
        qCWarning(lcPlatform) << "browser bridge ignored a reply to no request of this connection";
        return;
    }
    auto reply = bridge::parseReply(object, pending->second.op);
    if (const auto* why = std::get_if<QString>(&reply)) {
        // Settled at once, since waiting for the deadline would bring no better answer.
        settle(*id, BrowserOutcome<bridge::Reply>::failed(QStringLiteral("malformed reply: ") + *why));
        return;
    }
    const auto& answer = std::get<bridge::Reply>(reply);
    if (answer.error)
        settle(*id,
            BrowserOutcome<bridge::Reply>::failed(QStringLiteral("the browser answered: ") + *answer.error));
    else
        settle(*id, BrowserOutcome<bridge::Reply>::answered(answer));
}

void BrowserBridgeServer::drop(QLocalSocket* socket, const QString& why)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    // Copied now, because the erase destroys the Connection that holds it.
    const QString browser = it->second->browser;
    m_connections.erase(it);
    // Done before abort(), whose disconnected signal would otherwise lead back into this method.
    // The deletion is deferred because the call may come from one of the socket's own signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();

    bool lastOfBrowser = false;
    if (!browser.isEmpty()) {
        auto& sockets = m_byBrowser[browser];
        sockets.removeAll(socket);
        lastOfBrowser = sockets.isEmpty();
        if (lastOfBrowser)
            m_byBrowser.remove(browser);
    }
    // The ids are gathered first, because settle() erases from m_pending and runs handlers that
    // may add to it.
    std::vector<qint64> orphaned;
    for (const auto& [id, request] : m_pending) {
        if (request.socket == socket)
            orphaned.push_back(id);
    }
    for (qint64 id : orphaned)
        settle(id, BrowserOutcome<bridge::Reply>::failed(why));
    if (lastOfBrowser)
        Q_EMIT browserDisconnected(browser);
}

// `done` runs before this returns when the request cannot be sent; otherwise it runs later, when
// the pending entry ends.
void BrowserBridgeServer::send(const QString& browserId, bridge::Request request, ReplyHandler done)
{
    QLocalSocket* socket = socketFor(browserId);
    if (!socket) {
        // During the grace period a known browser may just be late to connect, so the answer is
        // failed rather than refused.
        if (withinGrace() && findBrowser(browserId))
            done(BrowserOutcome<bridge::Reply>::failed(
                QStringLiteral("the browser's bridge has not connected yet")));
        else if (!isListening() && m_firstAttempt.isValid())
            done(BrowserOutcome<bridge::Reply>::refused(
                QStringLiteral("the browser bridge is not listening: ") + m_listenError));
        else
            done(BrowserOutcome<bridge::Reply>::refused(
                QStringLiteral("the browser's extension is not connected")));
        return;
    }
    // Replaces whatever id the caller filled in. Counting upwards keeps a late reply from matching
    // a newer request.
    request.id = ++m_nextId;
    const QByteArray frame = bridge::encodeFrame(bridge::toJson(request));
    // The limit is for the body, without the 4 length bytes: 65536 bytes pass. An address within
    // maxUrlLength can still exceed it, as 32768 characters of three UTF-8 bytes each take 98304.
    if (frame.size() - 4 > bridge::maxRequestBytes) {
        done(BrowserOutcome<bridge::Reply>::failed(QStringLiteral("the request is too large")));
        return;
    }
    m_pending.emplace(request.id,
        Pending { socket, request.op, m_clock.now().addMSecs(m_options.timeoutMs), std::move(done) });
    socket->write(frame);
    if (!m_sweepTimer->isActive())
        m_sweepTimer->start(sweepIntervalMs, [this] { sweep(); });
}

bool BrowserBridgeServer::withinGrace() const
{
    // Before the first attempt nothing has had its chance yet. After that, the hosts of running
    // browsers get the grace period from the first attempt, and again from a late start of listening,
    // to connect; a bridge that cannot listen at all is done waiting once the first has passed.
    if (!m_firstAttempt.isValid())
        return true;
    const QDateTime now = m_clock.now();
    const qint64 grace = m_options.startGraceMs;
    if (m_firstAttempt.msecsTo(now) < grace)
        return true;
    // With a grace of 10 s, a first attempt at 0 s and listening only from 60 s, the result is
    // true until 10 s, false until 60 s and true again until 70 s.
    return isListening() && m_listeningSince.msecsTo(now) < grace;
}

void BrowserBridgeServer::settle(qint64 id, BrowserOutcome<bridge::Reply> outcome)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    // The entry is taken out before its handler runs, so the handler may call send() again, and a
    // second settle() for the same id finds nothing. That keeps each handler to one call.
    ReplyHandler done = std::move(it->second.done);
    m_pending.erase(it);
    // Stopped before the handler runs, so a request sent from inside it starts the timer afresh.
    if (m_pending.empty())
        m_sweepTimer->stop();
    done(std::move(outcome));
}

void BrowserBridgeServer::sweep()
{
    const QDateTime now = m_clock.now();
    std::vector<qint64> overdue;
    for (const auto& [id, request] : m_pending) {
        if (request.deadline <= now)
            overdue.push_back(id);
    }
    // A handler run here may already have ended a later id in the list; settle() ignores ids it no
    // longer finds.
    for (qint64 id : overdue)
        settle(
            id, BrowserOutcome<bridge::Reply>::failed(QStringLiteral("the browser did not answer in time")));
}

} // namespace tarnwick::platform
