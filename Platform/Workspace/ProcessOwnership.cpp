#include "Platform/Workspace/ProcessOwnership.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarnwick::platform {

namespace {

// The file a command names, resolved like the desktop entry's program; the text itself when it
// names no file that exists.
QString resolvedCommand(const QString& command)
{
    if (command.isEmpty())
        return {};
    QString path = command;
    if (!QDir::isAbsolutePath(path) && !path.contains(u'/'))
        path = QStandardPaths::findExecutable(path);
    const QString canonical = path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? command : canonical;
}

} // namespace

QString ProcProcessFacts::executable(qint32 pid) const
{
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
}

QStringList ProcProcessFacts::commandLine(qint32 pid) const
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    for (const QByteArray& argument : file.read(1 << 16).split('\0')) {
        if (!argument.isEmpty())
            arguments << QString::fromLocal8Bit(argument);
    }
    return arguments;
}

bool processRunsProgram(const ProcessFacts& facts, qint32 pid, const QString& program)
{
    if (pid <= 0 || program.isEmpty())
        return false;
    if (resolvedCommand(facts.executable(pid)) == program)
        return true;
    // A program started through a link or a wrapper that execs it keeps the name it was started by.
    const QStringList arguments = facts.commandLine(pid);
    return !arguments.isEmpty() && resolvedCommand(arguments.first()) == program;
}

} // namespace tarnwick::platform
