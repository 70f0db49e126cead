/*
 * Starts and ends the child processes of a test desktop and builds the environments they run in.
 * For a compositor, prepareCompositor() comes first and its result goes to startCompositor();
 * runtimeDir also feeds both environment builders, so the compositor and its clients meet in one
 * folder. Failures to start come back as text in a message, not as exceptions.
 */
#include "Platform/testing/TestProcesses.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick::platform::testprocess {

// Blocks for up to 15 seconds: 10 for a polite end, 5 more after the kill. When the process ends
// in the first wait, the last one returns at once.
void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(5000);
}

QProcess* startClient(std::list<std::unique_ptr<QProcess>>& clients, const QProcessEnvironment& environment,
    const QString& program, const QStringList& arguments, int deadlineMs, QString& message)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, arguments);
    // This proves that the program was executed, not that it shows a window yet. On failure the
    // local unique_ptr destroys the process and `clients` stays as it was.
    if (!process->waitForStarted(deadlineMs)) {
        message = QStringLiteral("%1 did not start").arg(program);
        return nullptr;
    }
    clients.push_back(std::move(process));
    return clients.back().get();
}

CompositorStart prepareCompositor(const QString& folderPrefix, const QString& shownName)
{
    CompositorStart start;
    QByteArray folder = QDir::tempPath().toLocal8Bit() + '/' + folderPrefix.toLocal8Bit() + "-XXXXXX";
    // mkdtemp() replaces the X's in the buffer itself, so `folder` holds the real name from here
    // on.
    if (!::mkdtemp(folder.data())) {
        start.message = QStringLiteral("Cannot make a runtime folder for %1.").arg(shownName);
        return start;
    }
    // Set before the root branch, so a caller can remove the folder even when `message` reports a
    // failure.
    start.runtimeDir = QString::fromLocal8Bit(folder);
    if (::getuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (!nobody || setpriv.isEmpty()
            || ::chown(folder.constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            start.message = QStringLiteral("Running as root, and %1 cannot be started as another user here.")
                                .arg(shownName);
            return start;
        }
        // With uid and gid 65534 the command becomes `setpriv --reuid=65534 --regid=65534
        // --clear-groups -- compositor ...`; the `--` keeps setpriv from reading the compositor's
        // own options.
        start.asUser = { setpriv, QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
            QStringLiteral("--regid=%1").arg(nobody->pw_gid), QStringLiteral("--clear-groups"),
            QStringLiteral("--") };
    }
    ::chmod(folder.constData(), 0700);
    return start;
}

void startCompositor(
    QProcess& process, const CompositorStart& start, const QString& compositor, const QStringList& arguments)
{
    if (start.asUser.isEmpty())
        process.start(compositor, arguments);
    else
        process.start(start.asUser.first(), start.asUser.mid(1) + QStringList { compositor } + arguments);
}

QProcessEnvironment compositorEnvironment(const QString& runtimeDir)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), runtimeDir);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    return environment;
}

QProcessEnvironment waylandClientEnvironment(const QString& socket, const QString& runtimeDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY, a client cannot fall back to an X server the test itself runs on.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION"), QStringLiteral("1"));
    return environment;
}

QString logTail(const QString& path)
{
    QFile log(path);
    // The last 2000 bytes, which may begin in the middle of a line.
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000))
                                         : QStringLiteral("no log");
}

} // namespace tarnwick::platform::testprocess
