/*
 * Starts a message bus that belongs to one test and hands out named connections to it. The
 * constructor writes a configuration into a temporary folder, launches the daemon on it and reads
 * back the address it prints; a failed step returns early and leaves the address empty, which is
 * what isRunning reports. Ask isRunning before using address or connect. The destructor closes the
 * connections first, then stops the daemon.
 */
#pragma once

#include "TestSupport/TestSupport.h"

#include <QDBusConnection>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace tarnwick::test {

// A D-Bus daemon of the test's own, listening on a socket in a temporary folder, with no service
// activation, so nothing of the desktop's own buses is reached.
class PrivateBus
{
public:
    PrivateBus()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty() || !m_dir.isValid())
            return;
        QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write(QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <type>session</type>\n"
            "  <listen>unix:dir=%1</listen>\n"
            "  <auth>EXTERNAL</auth>\n"
            "  <policy context=\"default\">\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "    <allow own=\"*\"/>\n"
            "  </policy>\n"
            "</busconfig>\n")
                         .arg(m_dir.path())
                         .toUtf8());
        // Closing writes out buffered bytes, so the daemon, which opens the file itself, finds it
        // whole.
        config.close();
        m_daemon.setProgram(program);
        // With --nofork the bus stays the very process m_daemon holds, so terminate and kill reach
        // it; descriptor 1 is the standard output read below.
        m_daemon.setArguments({ QStringLiteral("--config-file=") + config.fileName(),
            QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
        m_daemon.start();
        if (!m_daemon.waitForStarted(10000) || !m_daemon.waitForReadyRead(10000))
            return;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }

    ~PrivateBus()
    {
        for (const QString& name : std::as_const(m_connections))
            QDBusConnection::disconnectFromBus(name);
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000))
                m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }

    bool isRunning() const { return !m_address.isEmpty(); }
    // For processes the test starts on this bus (DBUS_SESSION_BUS_ADDRESS).
    QString address() const { return m_address; }

    // A new connection to the bus under a name of its own.
    QDBusConnection connect(const QString& name)
    {
        // Qt keeps connections in a process-wide table by name; the recorded name lets the
        // destructor remove this one.
        const QString unique = QStringLiteral("tarnwick-test-") + name;
        m_connections << unique;
        return QDBusConnection::connectToBus(m_address, unique);
    }

private:
    // Declared first and so destroyed last: the folder with the socket outlives the process.
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

} // namespace tarnwick::test
