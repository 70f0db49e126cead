/*
 * Starts helper programs and exchanges CBOR messages with them over a socket pair. launchHelper()
 * creates the pair, hands one end to the child on a fixed descriptor and wraps the other in a
 * HelperLink; the child picks up its end with takeProgramChannel(). Each message travels as a
 * length header and a CBOR map, written by frame() and reassembled by FrameReader. Any failure of
 * socket, process or framing ends in HelperLink::fail(), after which the link sends and delivers
 * nothing more.
 */
#include "TarnwickCore/HelperProgram.h"

#include <QCborStreamReader>
#include <QCborValue>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTimer>
#include <QtEndian>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarnwick::helper {

namespace {

constexpr qsizetype headerBytes = 4;
// How long a helper whose channel closed may take to quit before it is killed.
constexpr std::chrono::seconds quitGrace { 5 };

} // namespace

// A body of 300 bytes gets the header 00 00 01 2C, making 304 bytes in all. An empty result means
// the message was too large; a real frame has at least its header.
QByteArray frame(const QCborMap& message)
{
    const QByteArray body = message.toCborValue().toCbor();
    if (body.size() > maxMessageBytes)
        return {};
    QByteArray framed(headerBytes, Qt::Uninitialized);
    qToBigEndian(static_cast<quint32>(body.size()), framed.data());
    return framed + body;
}

QCborMap message(const char* type, qint64 id)
{
    QCborMap map { { QLatin1String("t"), QString::fromLatin1(type) } };
    // Zero means "no id" and is left out; idOf() returns 0 for a missing key, so both sides agree.
    if (id != 0)
        map.insert(QLatin1String("id"), id);
    return map;
}

QString typeOf(const QCborMap& message)
{
    return message.value(QLatin1String("t")).toString();
}

qint64 idOf(const QCborMap& message)
{
    return message.value(QLatin1String("id")).toInteger();
}

void FrameReader::append(const QByteArray& bytes)
{
    if (!m_failed)
        m_buffer.append(bytes);
}

// Returns nothing both when more bytes are needed and when the stream is broken; failed() tells
// the two apart. A failure is final, since the start of the next frame can no longer be found.
std::optional<QCborMap> FrameReader::next()
{
    if (m_failed || m_buffer.size() < headerBytes)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    if (length == 0 || length > static_cast<quint32>(maxMessageBytes)) {
        m_failed = true;
        m_buffer.clear();
        return std::nullopt;
    }
    // The header stays in the buffer until the body is complete. With a length of 10, nothing is
    // taken before 14 bytes have arrived.
    if (m_buffer.size() < headerBytes + static_cast<qsizetype>(length))
        return std::nullopt;
    const QByteArray body = m_buffer.mid(headerBytes, length);
    m_buffer.remove(0, headerBytes + length);
    // One whole map and nothing after it: bytes left over mean the two sides disagree on the framing.
    QCborStreamReader stream(body);
    const QCborValue value = QCborValue::fromCbor(stream);
    const bool whole = stream.lastError() == QCborError::NoError && stream.currentOffset() == body.size();
    if (!whole || !value.isMap() || !value.toMap().value(QLatin1String("t")).isString()) {
        m_failed = true;
        m_buffer.clear();
        return std::nullopt;
    }
    return value.toMap();
}

// Takes over the socket as its child. The process may be null; otherwise the destructor disposes
// of it, because it may have to outlive the link.
HelperLink::HelperLink(QLocalSocket* socket, QProcess* process, QString name)
    : m_socket(socket)
    , m_process(process)
    , m_name(std::move(name))
{
    m_socket->setParent(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &HelperLink::readAvailable);
    connect(m_socket, &QLocalSocket::disconnected, this, &HelperLink::fail);
    connect(m_socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        if (error != QLocalSocket::SocketTimeoutError)
            fail();
    });
    if (m_process) {
        connect(m_process, &QProcess::finished, this, &HelperLink::fail);
        // QProcess does not emit finished when the program fails to start, so that case has to be
        // caught here.
        connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart || error == QProcess::Crashed)
                fail();
        });
    }
}

HelperLink::~HelperLink()
{
    m_lost = true;
    // Disconnecting first keeps the abort from being reported back to this half-destroyed object.
    m_socket->disconnect(this);
    m_socket->abort();
    if (!m_process)
        return;
    m_process->disconnect(this);
    if (m_process->state() == QProcess::NotRunning) {
        delete m_process;
        return;
    }
    // The helper quits when its channel closes; the process object waits for it apart from this link.
    QProcess* process = m_process;
    process->setParent(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // The process is the timer's context, so a helper that quits in time and is deleted cancels
    // the kill. The name is copied because the link is gone by then.
    QTimer::singleShot(quitGrace, process, [process, name = m_name] {
        qWarning().noquote() << "tarnwick: the" << name
                             << "did not quit when its channel closed; it is killed";
        process->kill();
    });
}

void HelperLink::send(const QCborMap& message)
{
    if (m_lost)
        return;
    const QByteArray framed = frame(message);
    // The receiver would reject a frame of this size, so the link is given up instead of silently
    // skipping one message.
    if (framed.isEmpty()) {
        qWarning().noquote() << "tarnwick: a message for the" << m_name
                             << "is too large; the helper is let go";
        fail();
        return;
    }
    m_socket->write(framed);
}

qint64 HelperLink::processId() const
{
    return m_process ? m_process->processId() : 0;
}

void HelperLink::readAvailable()
{
    m_reader.append(m_socket->readAll());
    // One read may hold several frames or part of one. The loop also stops if a receiver's
    // reaction causes the link to be lost.
    while (!m_lost) {
        std::optional<QCborMap> message = m_reader.next();
        if (!message)
            break;
        Q_EMIT received(*message);
    }
    if (m_reader.failed()) {
        qWarning().noquote() << "tarnwick: the" << m_name << "sent a malformed message; it is let go";
        fail();
    }
}

// One dead helper can show up as a closed socket, a socket error and a finished process; the flag
// makes sure lost() is emitted once.
void HelperLink::fail()
{
    if (m_lost)
        return;
    m_lost = true;
    Q_EMIT lost();
}

QString helperBesideProgram(const QString& fileName)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    return QFileInfo(path).isExecutable() ? path : QString();
}

QString findHelper(const QString& fileName, const char* testVariable)
{
    // An unset variable gives an empty path, which is not executable, so the search falls back to
    // the program's own folder.
    if (const QString named = qEnvironmentVariable(testVariable); QFileInfo(named).isExecutable())
        return named;
    return helperBesideProgram(fileName);
}

// Returns null if the channel cannot be set up. A program that fails to run still yields a link,
// which reports the loss later.
std::unique_ptr<HelperLink> launchHelper(const QString& program, const QString& name)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return nullptr;
    const int helperEnd = ends[1];
    auto* process = new QProcess;
    process->setProgram(program);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // Only the helper's end crosses into it, on a fixed descriptor; everything else the program has open
    // is closed on exec.
    process->setChildProcessModifier([helperEnd] {
        // dup2() onto the same descriptor does nothing and would leave close-on-exec set, so the
        // flag is cleared by hand; otherwise the copy made by dup2() starts without it.
        if (helperEnd == helperDescriptor)
            ::fcntl(helperEnd, F_SETFD, 0);
        else
            ::dup2(helperEnd, helperDescriptor);
    });
    // The parent's copy of the helper's end is closed only after the child has its own. Kept open,
    // it would hide the helper's exit from the socket.
    process->start();
    ::close(helperEnd);
    auto* socket = new QLocalSocket;
    // On failure the socket has not taken the descriptor, so it is closed here and the child is
    // killed and reaped.
    if (!socket->setSocketDescriptor(ends[0])) {
        ::close(ends[0]);
        delete socket;
        process->kill();
        process->waitForFinished();
        delete process;
        return nullptr;
    }
    return std::make_unique<HelperLink>(socket, process, name);
}

QLocalSocket* takeProgramChannel(const char* helperName)
{
    // Whatever the helper starts in turn gets nothing of the channel.
    if (::fcntl(helperDescriptor, F_SETFD, FD_CLOEXEC) != 0) {
        std::fprintf(stderr, "%s is started by Tarnwick, not on its own.\n", helperName);
        return nullptr;
    }
    // Only the channel the parent made will do: a stream socket whose other end the parent itself opened
    // (the kernel's word on the peer of a socket pair), not a file, a pipe or a connection to someone else.
    int type = 0;
    socklen_t length = sizeof type;
    ucred peer {};
    socklen_t peerLength = sizeof peer;
    const bool fromParent = ::getsockopt(helperDescriptor, SOL_SOCKET, SO_TYPE, &type, &length) == 0
        && type == SOCK_STREAM
        && ::getsockopt(helperDescriptor, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) == 0
        && peer.pid == ::getppid() && peer.uid == ::getuid();
    auto* socket = new QLocalSocket;
    // The socket touches the descriptor only after the check has passed. On success the caller
    // owns the returned socket.
    if (!fromParent || !socket->setSocketDescriptor(helperDescriptor)) {
        std::fprintf(stderr, "%s: descriptor %d is not a channel.\n", helperName, helperDescriptor);
        delete socket;
        return nullptr;
    }
    return socket;
}

} // namespace tarnwick::helper
