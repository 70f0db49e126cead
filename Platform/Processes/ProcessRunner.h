#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarnwick::platform {

struct ProcessResult
{
    // The exit status; -1 when the program could not be started, crashed or timed out.
    int exitStatus = -1;
    QByteArray standardOutput;
};

// Runs a program from an argument list (never through a shell) and waits for it.
class ProcessRunner
{
public:
    virtual ~ProcessRunner() = default;
    virtual ProcessResult run(const QString& program, const QStringList& arguments) = 0;
};

class QtProcessRunner final : public ProcessRunner
{
public:
    // A program that runs longer than the timeout is killed and counts as failed.
    explicit QtProcessRunner(int timeoutMs = 30000)
        : m_timeoutMs(timeoutMs)
    { }
    ProcessResult run(const QString& program, const QStringList& arguments) override;

private:
    int m_timeoutMs;
};

} // namespace tarnwick::platform
