/*
 * Runs one program synchronously and keeps its standard output; a failure to start, to finish in
 * time or to exit normally ends in the default result with status -1.
 */
#include "Platform/Processes/ProcessRunner.h"

#include "Platform/PlatformLog.h"

#include <QProcess>

namespace tarnwick::platform {

ProcessResult QtProcessRunner::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(m_timeoutMs))
        return {};
    if (!process.waitForFinished(m_timeoutMs)) {
        qCWarning(lcPlatform) << "Gave up waiting for" << program << arguments.value(0);
        // The short second wait reaps the killed child before the QProcess goes out of scope.
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    return { process.exitCode(), process.readAllStandardOutput() };
}

} // namespace tarnwick::platform
