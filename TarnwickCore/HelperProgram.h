#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <memory>
#include <optional>

class QLocalSocket;

// The program's helper programs (tarnwick-web, tarnwick-calendar-reader): small programs of its own that
// hold what would otherwise stay in the program's memory for good. Each is started with its end of a
// private channel; each message on it is a CBOR map with its type under "t", sent as a 4-byte big-endian
// length and the map's bytes.
namespace tarnwick::helper {

// Well above any message either side sends; a larger frame is a fault on the other side, never buffered.
constexpr qsizetype maxMessageBytes = 16 * 1024 * 1024;
// The descriptor a helper finds its end of the channel on.
constexpr int helperDescriptor = 3;

// One framed message; empty when the map is too large to send.
QByteArray frame(const QCborMap& message);

// A message of `type`, with `id` when it is not 0 (an answer repeats its question's id).
QCborMap message(const char* type, qint64 id = 0);
QString typeOf(const QCborMap& message);
// 0 when the message has none.
qint64 idOf(const QCborMap& message);

// Collects frames from a stream that may split or join them.
class FrameReader
{
public:
    void append(const QByteArray& bytes);
    // The next complete message, if any. A bad length, bytes that are not a CBOR map or a map without a
    // type leave the reader failed for good: the connection is to be ended.
    std::optional<QCborMap> next();
    bool failed() const { return m_failed; }

private:
    QByteArray m_buffer;
    bool m_failed = false;
};

// One running helper: the program's end of its channel and, for a real helper, its process.
class HelperLink final : public QObject
{
    Q_OBJECT
public:
    // Takes `socket`; `process` may be null (a stand-in helper in tests). `name` names the helper in the log.
    HelperLink(QLocalSocket* socket, QProcess* process, QString name = QStringLiteral("helper"));
    // Closes the channel, which makes the helper quit; a helper that does not within a few seconds is
    // killed.
    ~HelperLink() override;

    void send(const QCborMap& message);
    qint64 processId() const;
    // The helper's process, null for a stand-in. It outlives the link until the helper has quit.
    QProcess* process() const { return m_process; }

Q_SIGNALS:
    void received(const QCborMap& message);
    // The helper exited, crashed or spoke out of turn; no message follows.
    void lost();

private:
    void readAvailable();
    void fail();

    QLocalSocket* m_socket;
    QPointer<QProcess> m_process;
    QString m_name;
    FrameReader m_reader;
    bool m_lost = false;
};

// The helper program `fileName` beside the program, or empty when it is not there. Nowhere else: a folder
// fixed at build time may belong to anyone by the time the program runs.
QString helperBesideProgram(const QString& fileName);
// The helper the environment variable `testVariable` names when it is an executable (the tests name the
// build tree's), else the one beside the program; empty when there is none.
QString findHelper(const QString& fileName, const char* testVariable);

// Starts `program` with its end of a new channel on helperDescriptor; null when it cannot be.
std::unique_ptr<HelperLink> launchHelper(const QString& program, const QString& name);

// The helper's side: its end of the channel, which the program handed it on helperDescriptor; null (with
// the reason on standard error) when the process was not started by the program.
QLocalSocket* takeProgramChannel(const char* helperName);

} // namespace tarnwick::helper
