#pragma once

#include "Platform/Processes/ProcessRunner.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace tarnwick::platform {

// Runs a program from an argument list (never through a shell) without blocking the caller's thread;
// the answer arrives on that thread's event loop.
class AsyncProcessRunner
{
public:
    virtual ~AsyncProcessRunner() = default;
    // Exit status -1 when the program could not be started, crashed or ran past the time limit.
    virtual QCoro::Task<ProcessResult> run(QString program, QStringList arguments) = 0;
};

class QtAsyncProcessRunner final : public AsyncProcessRunner
{
public:
    // A program that runs longer than the timeout is killed and counts as failed.
    explicit QtAsyncProcessRunner(int timeoutMs = 30000)
        : m_timeoutMs(timeoutMs)
    { }
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments) override;

private:
    int m_timeoutMs;
};

} // namespace tarnwick::platform
