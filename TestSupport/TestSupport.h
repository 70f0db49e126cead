#pragma once

#include <QCoroTask>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace tarnwick::test {

// Runs a coroutine to its end on a nested event loop; exceptions propagate to the caller.
template <typename T>
T run(QCoro::Task<T>&& task)
{
    return QCoro::waitFor(std::move(task));
}

// Processes queued events until `done` answers true or the event budget runs out. Never sleeps.
bool spinUntil(const std::function<bool()>& done, int maxRounds = 10000);

// Drains the event queue once, including deferred deletions.
void processEvents();

// A test fixture with a private temporary folder.
class TempDirTest : public ::testing::Test
{
protected:
    QTemporaryDir tempDir;
    QString path(const QString& name) const { return tempDir.filePath(name); }
};

} // namespace tarnwick::test
