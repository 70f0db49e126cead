#include "Platform/Processes/AsyncProcessRunner.h"

#include "Platform/PlatformLog.h"

#include <QCoroProcess>
#include <QCoroSignal>
#include <QProcess>
#include <QTimer>

namespace tarnwick::platform {

namespace {

// Settles once the process has finished, has failed to start, or has run past the time limit. A
// process that fails to start never finishes, so waiting for its end alone would last the whole limit.
class ProcessSettled final : public QObject
{
    Q_OBJECT

public:
    ProcessSettled(QProcess& process, int timeoutMs)
    {
        connect(&process, &QProcess::finished, this, &ProcessSettled::settle);
        connect(&process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                settle();
        });
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_timedOut = true;
            settle();
        });
        m_timer.start(timeoutMs);
    }

    bool isSettled() const { return m_settled; }
    bool timedOut() const { return m_timedOut; }

Q_SIGNALS:
    void settled();

private:
    void settle()
    {
        if (m_settled)
            return;
        m_settled = true;
        m_timer.stop();
        Q_EMIT settled();
    }

    QTimer m_timer;
    bool m_settled = false;
    bool m_timedOut = false;
};

} // namespace

QCoro::Task<ProcessResult> QtAsyncProcessRunner::run(QString program, QStringList arguments)
{
    // Read before the first suspension: the runner need not outlive the process it started.
    const int timeoutMs = m_timeoutMs;
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    ProcessSettled settled(process, timeoutMs);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!settled.isSettled())
        co_await qCoro(&settled, &ProcessSettled::settled);
    if (settled.timedOut()) {
        qCWarning(lcPlatform) << "Gave up waiting for" << program << arguments.value(0);
        process.kill();
        auto awaitable = qCoro(process);
        co_await awaitable.waitForFinished(std::chrono::milliseconds(1000));
        co_return ProcessResult {};
    }
    if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit
        || process.error() == QProcess::FailedToStart)
        co_return ProcessResult {};
    ProcessResult result { process.exitCode(), process.readAllStandardOutput() };
    co_return result;
}

} // namespace tarnwick::platform

#include "AsyncProcessRunner.moc"
