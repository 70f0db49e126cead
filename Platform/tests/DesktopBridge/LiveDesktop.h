#pragma once

// What the tests in a real compositor share.

#include "Platform/Workspace/Workspace.h"

#include <QProcess>
#include <QSignalSpy>
#include <optional>

namespace tarnwick::test {

// Ends its process however the test ends.
struct OwnedProcess : QProcess
{
    ~OwnedProcess() override
    {
        if (state() == QProcess::NotRunning)
            return;
        terminate();
        if (!waitForFinished(5000))
            kill();
        waitForFinished(5000);
    }
};

inline std::optional<platform::RunningApplication> findApplication(
    const platform::Workspace& workspace, const QString& identifier)
{
    for (const platform::RunningApplication& application : workspace.runningApplications()) {
        if (application.identifier == identifier)
            return application;
    }
    return std::nullopt;
}

// Whether the compositor reported a window (un)minimised, from a spy on the bridge's minimisedChanged.
inline bool reportedMinimised(const QSignalSpy& spy, bool minimised)
{
    for (const QList<QVariant>& call : spy) {
        if (call.at(1).toBool() == minimised)
            return true;
    }
    return false;
}

} // namespace tarnwick::test
