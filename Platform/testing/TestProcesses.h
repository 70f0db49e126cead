#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>

// What the test desktops (Xvfb, sway, our own compositor) share: starting and ending their processes.
namespace tarnwick::platform::testprocess {

// Asks the process to end, then ends it for good.
void stop(QProcess& process);

// Starts a client with `environment`, kept in `clients` (ended with the desktop); null, with `message`
// set, when it did not start.
QProcess* startClient(std::list<std::unique_ptr<QProcess>>& clients, const QProcessEnvironment& environment,
    const QString& program, const QStringList& arguments, int deadlineMs, QString& message);

// A compositor's own runtime folder, and the user it runs as. Compositors refuse to run as root, and CI
// runs as root: then it runs as "nobody" through setpriv, owning the folder (root connects regardless).
struct CompositorStart
{
    QString runtimeDir;
    QStringList asUser; // setpriv and its arguments, or nothing
    QString message; // why it cannot start; empty when it can
};
CompositorStart prepareCompositor(const QString& folderPrefix, const QString& shownName);
void startCompositor(
    QProcess& process, const CompositorStart& start, const QString& compositor, const QStringList& arguments);

// A compositor's environment: a path and its runtime folder, nothing of the test's own desktop.
QProcessEnvironment compositorEnvironment(const QString& runtimeDir);

// What a Qt client needs to show its windows on the compositor at `socket`.
QProcessEnvironment waylandClientEnvironment(const QString& socket, const QString& runtimeDir);

// The end of a log, for a message saying why something did not come up.
QString logTail(const QString& path);

} // namespace tarnwick::platform::testprocess
