/*
 * Passes framed JSON messages between a browser's pipes and the program's local socket. A program
 * request is parsed, noted in the table of pending ids and written to the browser; the reply is
 * matched to that entry, checked against the noted operation and sent back. Nothing is read from
 * or written to the program until its process has been checked and greeted with the hello message.
 * Losing the program empties the table and schedules a new connection, whereas losing the browser
 * ends the host through `finished`.
 */
#include "BrowserBridge/BridgeHost.h"

#include "Platform/Browser/PeerCredentials.h"

#include <QLocalSocket>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tarnwick::bridgehost {
namespace {

Q_LOGGING_CATEGORY(lcHost, "tarnwick.bridgehost")

namespace bridge = platform::bridge;

// Requests in flight are few (two serial workers); more means a confused peer.
constexpr int maxPending = 64;

// A pipe may accept only part of the data or be interrupted by a signal, so this goes on from the
// last byte written. False means the frame may have been cut short.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

BridgeHost::BridgeHost(Options options, int browserIn, int browserOut, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_browserIn(browserIn)
    , m_browserOut(browserOut)
{
    // Each lost connection arms the timer once; a failed attempt comes back through
    // `programDisconnected` and arms it again.
    m_reconnectTimer.setSingleShot(true);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &BridgeHost::connectToProgram);
}

BridgeHost::~BridgeHost() = default;

// The browser's pipe is made non-blocking because `readBrowser` reads until nothing is left, and
// its last read would otherwise hang the event loop.
void BridgeHost::start()
{
    ::fcntl(m_browserIn, F_SETFL, ::fcntl(m_browserIn, F_GETFL) | O_NONBLOCK);
    m_browserNotifier = new QSocketNotifier(m_browserIn, QSocketNotifier::Read, this);
    connect(m_browserNotifier, &QSocketNotifier::activated, this, &BridgeHost::readBrowser);
    connectToProgram();
}

void BridgeHost::readBrowser()
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(m_browserIn, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // Zero is the end of the pipe; other read errors are treated the same way. The notifier is
        // switched off because a closed pipe stays readable and would keep firing.
        if (n <= 0) {
            m_browserNotifier->setEnabled(false);
            Q_EMIT finished(0);
            return;
        }
        m_fromBrowser.append(QByteArray(buffer, n));
        // One read can hold several frames or only part of one; the reader keeps an unfinished
        // frame for the next round.
        while (auto body = m_fromBrowser.next())
            handleBrowserMessage(*body);
        if (m_fromBrowser.oversized()) {
            // The stream cannot be followed past a frame it will not read.
            qCWarning(lcHost) << "the browser sent an oversized message";
            m_browserNotifier->setEnabled(false);
            Q_EMIT finished(1);
            return;
        }
    }
}

void BridgeHost::handleBrowserMessage(const QByteArray& body)
{
    auto parsed = bridge::parseObject(body);
    if (const auto* why = std::get_if<QString>(&parsed)) {
        qCWarning(lcHost) << "ignored a malformed message from the browser:" << *why;
        return;
    }
    const QJsonObject& object = std::get<QJsonObject>(parsed);
    const auto id = bridge::messageId(object);
    // This also catches replies to requests from a lost program connection, whose entries were
    // cleared.
    if (!id || !m_pending.contains(*id)) {
        qCWarning(lcHost) << "ignored a browser message that answers no request";
        return;
    }
    // Taking the entry out means a second reply with the same id is ignored. The operation is
    // needed because the reply is parsed according to it.
    const bridge::Operation op = m_pending.take(*id);
    auto reply = bridge::parseReply(object, op);
    if (const auto* why = std::get_if<QString>(&reply)) {
        qCWarning(lcHost) << "the browser's reply is malformed:" << *why;
        // The entry is already gone, so the program gets an error under its id instead of waiting
        // for an answer that cannot come.
        writeProgram(bridge::toJson(
            bridge::Reply { *id, QStringLiteral("malformed reply from the browser"), {}, false, {} }, op));
        return;
    }
    writeProgram(bridge::toJson(std::get<bridge::Reply>(reply), op));
}

void BridgeHost::connectToProgram()
{
    if (m_program)
        return;
    m_programTrusted = false;
    // A new reader drops any half frame from the previous connection, which would garble the first
    // message of this one.
    m_fromProgram = bridge::FrameReader(bridge::maxRequestBytes);
    m_program = new QLocalSocket(this);
    connect(m_program, &QLocalSocket::connected, this, &BridgeHost::programConnected);
    connect(m_program, &QLocalSocket::disconnected, this, &BridgeHost::programDisconnected);
    // A connection attempt that fails never emits `disconnected`, so this path schedules the
    // retry. Errors that leave the socket in another state are passed over here.
    connect(m_program, &QLocalSocket::errorOccurred, this, [this] {
        if (m_program && m_program->state() == QLocalSocket::UnconnectedState)
            programDisconnected();
    });
    connect(m_program, &QLocalSocket::readyRead, this, &BridgeHost::readProgram);
    m_program->connectToServer(m_options.socketPath);
}

void BridgeHost::programConnected()
{
    const auto peer = platform::peerCredentials(m_program->socketDescriptor());
    if (!peer || !platform::isTrustedPeer(*peer, ::getuid(), m_options.trustedProgram)) {
        refuseProgram(QStringLiteral("the process on the program's socket is not the program"));
        return;
    }
    m_programTrusted = true;
    writeProgram(bridge::toJson(m_options.hello));
    // `readProgram` leaves bytes in the socket until the check has passed, and no further signal
    // need come for them, so they are fetched now.
    readProgram();
}

void BridgeHost::refuseProgram(const QString& why)
{
    qCWarning(lcHost).noquote() << why;
    programDisconnected();
}

void BridgeHost::programDisconnected()
{
    if (!m_program)
        return;
    QLocalSocket* socket = m_program;
    // Cleared before the socket is touched, so a nested call returns at the top and the retry is
    // armed just once.
    m_program = nullptr;
    m_programTrusted = false;
    socket->disconnect(this);
    socket->abort();
    // This may be running inside one of the socket's own signals, where deleting it directly would
    // be invalid.
    socket->deleteLater();
    m_pending.clear(); // their answers would have nowhere to go
    m_reconnectTimer.start(m_options.reconnectMs);
}

void BridgeHost::readProgram()
{
    if (!m_program || !m_programTrusted)
        return;
    m_fromProgram.append(m_program->readAll());
    while (auto body = m_fromProgram.next()) {
        handleProgramMessage(*body);
        // Handling a message can write to the socket, and a failure there may drop the connection;
        // the remaining frames then belong to no one.
        if (!m_program)
            return;
    }
    if (m_fromProgram.oversized())
        refuseProgram(QStringLiteral("the program sent an oversized message"));
}

void BridgeHost::handleProgramMessage(const QByteArray& body)
{
    auto parsed = bridge::parseObject(body);
    if (const auto* why = std::get_if<QString>(&parsed)) {
        qCWarning(lcHost) << "ignored a malformed message from the program:" << *why;
        return;
    }
    const QJsonObject& object = std::get<QJsonObject>(parsed);
    auto request = bridge::parseRequest(object);
    if (const auto* why = std::get_if<QString>(&request)) {
        qCWarning(lcHost) << "refused a malformed request:" << *why;
        // Without a readable id there is nothing to address an error to, so the request is only
        // logged.
        if (const auto id = bridge::messageId(object))
            writeProgram(QJsonObject { { QStringLiteral("id"), *id },
                { QStringLiteral("error"), QStringLiteral("malformed request") } });
        return;
    }
    const auto& valid = std::get<bridge::Request>(request);
    // An id still in use would overwrite the operation its reply is parsed by. With 64 requests
    // waiting, the next is refused until a reply frees a place.
    if (m_pending.contains(valid.id) || m_pending.size() >= maxPending) {
        writeProgram(QJsonObject { { QStringLiteral("id"), valid.id },
            { QStringLiteral("error"), QStringLiteral("request refused") } });
        return;
    }
    m_pending.insert(valid.id, valid.op);
    writeBrowser(bridge::toJson(valid));
}

void BridgeHost::writeBrowser(const QJsonObject& message)
{
    if (!writeAll(m_browserOut, bridge::encodeFrame(message))) {
        qCWarning(lcHost) << "cannot write to the browser";
        Q_EMIT finished(1);
    }
}

void BridgeHost::writeProgram(const QJsonObject& message)
{
    // Messages for a program that has gone or not yet passed the check are dropped, not queued.
    if (m_program && m_programTrusted)
        m_program->write(bridge::encodeFrame(message));
}

} // namespace tarnwick::bridgehost
