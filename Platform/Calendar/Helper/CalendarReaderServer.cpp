/*
 * Serves calendar questions over a local socket. Incoming bytes collect in a frame reader, each
 * complete message goes to the handler, and answers leave through one send path that adds the
 * reader's current state. Reads finish asynchronously, so answers may leave in another order than
 * the questions came, and the id ties them together. A malformed or unknown message, a socket
 * error or a disconnect leads to a single, final end.
 */
#include "Platform/Calendar/Helper/CalendarReaderServer.h"

#include "Platform/Calendar/CalendarChannel.h"

#include <QLocalSocket>

namespace tarnwick::platform {

namespace channel = calendarchannel;

CalendarReaderServer::CalendarReaderServer(QLocalSocket* socket, CalendarReader& reader, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_reader(reader)
{
    m_socket->setParent(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &CalendarReaderServer::readAvailable);
    connect(m_socket, &QLocalSocket::disconnected, this, &CalendarReaderServer::end);
    // A timeout leaves the channel open; other errors end it.
    connect(m_socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        if (error != QLocalSocket::SocketTimeoutError)
            end();
    });
    connect(&m_reader, &CalendarReader::changed, this, [this] { send(channel::message("changed")); });
    // Bytes that came with the channel, before anything listened.
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &CalendarReaderServer::readAvailable, Qt::QueuedConnection);
}

void CalendarReaderServer::readAvailable()
{
    m_frames.append(m_socket->readAll());
    // Handling a message can end the server, and the frames still buffered must then go
    // unanswered.
    while (!m_ended) {
        std::optional<QCborMap> message = m_frames.next();
        if (!message)
            break;
        handle(*message);
    }
    if (m_frames.failed()) {
        qWarning("tarnwick-calendar-reader: the program sent a malformed message; ending");
        end();
    }
}

void CalendarReaderServer::handle(const QCborMap& message)
{
    const QString type = channel::typeOf(message);
    const qint64 id = channel::idOf(message);
    if (type == QLatin1String("access")) {
        // The access passed in is ignored because send() adds the reader's current one anyway.
        QCoro::connect(m_reader.requestAccess(), this,
            [this, id](CalendarAccess) { send(channel::message("access", id)); });
    } else if (type == QLatin1String("events")) {
        const auto range = channel::rangeOf(message);
        if (!range) {
            end();
            return;
        }
        QCoro::connect(
            m_reader.events(range->first, range->second), this, [this, id](const CalendarRead& read) {
                QCborMap answer = channel::message("events", id);
                channel::putRead(answer, read);
                send(std::move(answer));
            });
    } else if (type == QLatin1String("retry")) {
        m_reader.retryFailedCalendars();
    } else if (type == QLatin1String("observe")) {
        m_reader.startObserving();
    } else {
        end();
    }
}

void CalendarReaderServer::send(QCborMap message)
{
    // A read may finish after the channel has ended; its answer is dropped here.
    if (m_ended)
        return;
    channel::putState(message, m_reader.currentAccess(), m_reader.calendars());
    QByteArray framed = helper::frame(message);
    if (framed.isEmpty()) {
        // Too many events for one answer: the read fails rather than coming back short.
        QCborMap failed = channel::message("events", channel::idOf(message));
        // Marked as a store failure and sent under the question's own id, so the program's waiting
        // question still gets its answer.
        channel::putRead(failed, CalendarRead { {}, {}, true });
        channel::putState(failed, m_reader.currentAccess(), m_reader.calendars());
        framed = helper::frame(failed);
    }
    m_socket->write(framed);
}

void CalendarReaderServer::end()
{
    if (m_ended)
        return;
    // Set before the abort, which can emit disconnected and call this method again; the flag keeps
    // ended() to one emission.
    m_ended = true;
    m_socket->abort();
    Q_EMIT ended();
}

} // namespace tarnwick::platform
