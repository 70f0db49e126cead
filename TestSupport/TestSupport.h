#pragma once

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <type_traits>

namespace tarnwick::test {

namespace detail {
// QCoro::waitFor never leaves its loop when the task throws, so the error is caught here and rethrown.
template <typename T>
QCoro::Task<std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>> capture(
    QCoro::Task<T> task, std::exception_ptr* error)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            co_return true;
        } else {
            auto value = co_await std::move(task);
            co_return std::optional<T>(std::move(value));
        }
    } catch (...) {
        *error = std::current_exception();
    }
    co_return {};
}
} // namespace detail

// Runs a coroutine to its end on a nested event loop; exceptions propagate to the caller.
template <typename T> T run(QCoro::Task<T>&& task)
{
    std::exception_ptr error;
    auto result = QCoro::waitFor(detail::capture(std::move(task), &error));
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// The error a coroutine ends with, or null when it succeeds; run to its end as `run` does.
template <typename T> std::exception_ptr failureOf(QCoro::Task<T>&& task)
{
    try {
        run(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Processes queued events until `done` answers true or the event budget runs out. Never sleeps.
bool spinUntil(const std::function<bool()>& done, int maxRounds = 10000);

// Runs the event loop until `done` holds or the deadline passes, for work that answers from another
// thread or process in its own time: the condition is looked at again on every event and every few
// milliseconds. The deadline only bounds a failing test; a passing one returns as soon as it can.
bool waitUntil(const std::function<bool()>& done, int deadlineMs = 30000);

// Drains the event queue once, including deferred deletions.
void processEvents();

// Points the system temporary folder (TMPDIR) at `folder` while it lives, for child processes that
// cannot clean up after themselves (a death test's child, which re-runs the test and dies; a
// browser): what they leave goes with the test's own folder.
class TemporaryFolderRedirect
{
public:
    explicit TemporaryFolderRedirect(const QString& folder)
        : m_previous(qgetenv("TMPDIR"))
        , m_hadPrevious(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderRedirect()
    {
        if (m_hadPrevious)
            qputenv("TMPDIR", m_previous);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryFolderRedirect(const TemporaryFolderRedirect&) = delete;
    TemporaryFolderRedirect& operator=(const TemporaryFolderRedirect&) = delete;

private:
    QByteArray m_previous;
    bool m_hadPrevious;
};

// Counts the warnings logged while it lives.
class WarningCount
{
public:
    WarningCount();
    ~WarningCount();
    WarningCount(const WarningCount&) = delete;
    WarningCount& operator=(const WarningCount&) = delete;
    int operator()() const;

private:
    QtMessageHandler m_previous;
};

// Writes a file named `fileName` in `folder` that is no library, for the paths where a plugin is looked
// for; answers its path, or an empty string when it cannot be written.
QString writeNonLibrary(const QTemporaryDir& folder, const QString& fileName);

// A test fixture with a private temporary folder.
class TempDirTest : public ::testing::Test
{
protected:
    QTemporaryDir tempDir;
    QString path(const QString& name) const { return tempDir.filePath(name); }
};

} // namespace tarnwick::test
