#pragma once

#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/Sockets/RefusalLog.h"
#include "TarnwickCore/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class QLocalSocket;

namespace tarnwick::platform {

class LocalSocketListener;

// The program's end of the browser bridge, on the main thread: a local socket that only this user can
// reach, to which each browser's native-messaging host connects while the browser's extension runs.
// Only a host process of this user running the trusted host executable is accepted. Requests are
// routed to the browser's newest connection and each settles exactly once: with the reply, `refused`
// when the browser has no connection, or `failed` on an error reply, a malformed reply, a lost
// connection or no reply within the timeout.
//
// Listening is retried with a growing delay while it fails, and starts again when the socket stops (an
// accept failed at the file limit) or its file is removed or replaced. A socket file nobody listens on,
// or whose listener is not a copy of this program (the hosts would refuse it anyway), is replaced; a copy
// of this program that already listens, and anything at the path that is not a socket, are left alone. Once
// the start's grace period is over, a bridge that cannot serve answers `refused` for every browser, so the
// callers block browsers whole instead of waiting.
class BrowserBridgeServer final : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString socketPath; // usually bridge::socketPath()
        QString trustedHostExecutable; // the host executable named in the installed manifests
        int timeoutMs = 5000;
        // Right after start the hosts of running browsers are still reconnecting: a browser without
        // a connection answers `failed` (try again) rather than `refused` for this long.
        int startGraceMs = 5000;
        // Listening is tried again after this long, doubling up to the maximum.
        int retryFirstMs = 1000;
        int retryMaxMs = 30000;
        // A listener running this is a live copy of the program: it is never replaced.
        QString programExecutable;
    };

    using ReplyHandler = std::function<void(BrowserOutcome<bridge::Reply>)>;

    BrowserBridgeServer(Options options, const Clock& clock, TimerFactory& timers, QObject* parent = nullptr);
    ~BrowserBridgeServer() override;

    // Creates the socket (in a folder only this user can enter, the socket itself closed to others). False,
    // with the reason, when it cannot, or when a copy of this program already listens there. One
    // attempt; see start().
    bool listen(QString* error = nullptr);
    // Listens, and keeps trying in the background until it does.
    void start();
    // Listening, and the socket's path leads to it.
    bool isListening() const;
    // Why the last attempt to listen failed; empty while listening or before the first attempt.
    const QString& listenError() const { return m_listenError; }
    const Options& options() const { return m_options; }

    bool isConnected(const QString& browserId) const;
    QStringList connectedBrowsers() const;

    // Sends one request (its id is assigned here); `done` is called exactly once, on this thread,
    // possibly before send returns.
    void send(const QString& browserId, bridge::Request request, ReplyHandler done);

Q_SIGNALS:
    void browserConnected(const QString& browserId);
    void browserDisconnected(const QString& browserId);
    // isListening() or listenError() changed.
    void listeningChanged();

private:
    struct Connection
    {
        explicit Connection(QLocalSocket* s)
            : socket(s)
            , reader(bridge::maxReplyBytes)
        { }
        QLocalSocket* socket;
        bridge::FrameReader reader;
        QString browser; // set by the hello
    };
    struct Pending
    {
        QLocalSocket* socket = nullptr;
        bridge::Operation op = bridge::Operation::listTabs;
        QDateTime deadline;
        ReplyHandler done;
    };

    void accept();
    void readFrom(QLocalSocket* socket);
    void handleMessage(Connection& connection, const QByteArray& body);
    void drop(QLocalSocket* socket, const QString& why);
    void settle(qint64 id, BrowserOutcome<bridge::Reply> outcome);
    void sweep();
    void retryLater();
    void reportFailure(const QString& why);
    // Why the socket found at the path must stay (a copy of this program listens there), or empty.
    QString mustKeepListener() const;
    bool withinGrace() const;
    QLocalSocket* socketFor(const QString& browserId) const;

    Options m_options;
    const Clock& m_clock;
    std::unique_ptr<RepeatingTimer> m_sweepTimer;
    std::unique_ptr<RepeatingTimer> m_retryTimer;
    int m_retryDelayMs = 0;
    LocalSocketListener* m_listener;
    bool m_reportedListening = false;
    RefusalLog m_refusals;
    QDateTime m_firstAttempt;
    QDateTime m_listeningSince;
    QString m_listenError;
    std::map<QLocalSocket*, std::unique_ptr<Connection>> m_connections;
    QHash<QString, QList<QLocalSocket*>> m_byBrowser; // oldest connection first
    std::map<qint64, Pending> m_pending;
    qint64 m_nextId = 0;
};

} // namespace tarnwick::platform
