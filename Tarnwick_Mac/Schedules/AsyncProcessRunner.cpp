/*
 * Runs a program as a coroutine, without blocking the thread, and yields its exit code and
 * standard output. A failed start, a timeout and a crash all yield a default result.
 */
#include "Tarnwick_Mac/Schedules/AsyncProcessRunner.h"

#include <QCoroProcess>
#include <QProcess>

#include "Tarnwick_Mac/MacLog.h"

namespace tarnwick {

QCoro::Task<platform::ProcessResult> QtAsyncProcessRunner::run(QString program, QStringList arguments)
{
    // Read before the first suspension: the runner need not outlive the process it started.
    const int timeoutMs = m_timeoutMs;
    QProcess process;
    // With the null device on both ends, the child gets end of file instead of waiting for input,
    // and its error output is dropped.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    auto awaitable = qCoro(process);
    const bool started = co_await awaitable.start(program, arguments, QIODevice::ReadOnly,
                                                  std::chrono::milliseconds(timeoutMs));
    if (!started)
        co_return platform::ProcessResult {};
    // The time limit applies anew here, so starting and finishing together may take up to twice as
    // long.
    const bool finished = co_await awaitable.waitForFinished(std::chrono::milliseconds(timeoutMs));
    if (!finished) {
        qCWarning(lcMac) << "Gave up waiting for" << program << arguments.value(0);
        process.kill();
        // Gives the killed child a second to end, because the QProcess destructor would otherwise
        // block until it has.
        co_await awaitable.waitForFinished(std::chrono::milliseconds(1000));
        co_return platform::ProcessResult {};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        co_return platform::ProcessResult {};
    platform::ProcessResult result {process.exitCode(), process.readAllStandardOutput()};
    co_return result;
}

} // namespace tarnwick
