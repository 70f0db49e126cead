#pragma once

#include <QString>
#include <QStringList>

namespace tarnwick::platform {

// What the system tells of a running process; a seam so the ownership check runs without processes.
class ProcessFacts
{
public:
    virtual ~ProcessFacts() = default;
    // The file the process runs (/proc/PID/exe); empty when unknown.
    virtual QString executable(qint32 pid) const = 0;
    // Its arguments, the program first (/proc/PID/cmdline); empty when unknown.
    virtual QStringList commandLine(qint32 pid) const = 0;
};

// The facts /proc gives.
class ProcProcessFacts final : public ProcessFacts
{
public:
    QString executable(qint32 pid) const override;
    QStringList commandLine(qint32 pid) const override;
};

// Whether the process runs `program`, the resolved path of a desktop entry's Exec program: its
// executable is that file, or its command line starts with it. A window names its process id itself,
// so only this proves that the process is the application's.
bool processRunsProgram(const ProcessFacts& facts, qint32 pid, const QString& program);

} // namespace tarnwick::platform
