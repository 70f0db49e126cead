#pragma once

#include "Platform/Browser/BridgeProtocol.h"

#include <QHash>
#include <QObject>
#include <QTimer>

class QLocalSocket;
class QSocketNotifier;

namespace tarnwick::bridgehost {

// The native-messaging host: started by a browser for its extension, it relays the running program's
// requests to the extension and the extension's replies back. It talks to the browser on two file
// descriptors (the browser's pipes) and to the program over the program's local socket, which it
// trusts only when the listening process runs as this user and runs the trusted program executable.
// Only the three operations pass, in either direction; each message is checked on the way.
class BridgeHost final : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString socketPath;
        QString trustedProgram; // the program's executable
        platform::bridge::Hello hello; // which browser started this host
        int reconnectMs = 1000;
    };

    BridgeHost(Options options, int browserIn, int browserOut, QObject* parent = nullptr);
    ~BridgeHost() override;

    void start();

Q_SIGNALS:
    // The browser closed the pipe (0) or broke the protocol (1); the host should exit.
    void finished(int exitCode);

private:
    void readBrowser();
    void handleBrowserMessage(const QByteArray& body);
    void connectToProgram();
    void programConnected();
    void programDisconnected();
    void readProgram();
    void handleProgramMessage(const QByteArray& body);
    void writeBrowser(const QJsonObject& message);
    void writeProgram(const QJsonObject& message);
    void refuseProgram(const QString& why);

    Options m_options;
    int m_browserIn;
    int m_browserOut;
    QSocketNotifier* m_browserNotifier = nullptr;
    platform::bridge::FrameReader m_fromBrowser { platform::bridge::maxReplyBytes };
    platform::bridge::FrameReader m_fromProgram { platform::bridge::maxRequestBytes };
    QLocalSocket* m_program = nullptr;
    bool m_programTrusted = false;
    QTimer m_reconnectTimer;
    QHash<qint64, platform::bridge::Operation> m_pending; // forwarded to the browser, not answered yet
};

} // namespace tarnwick::bridgehost
