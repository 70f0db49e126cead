#pragma once

#include "Platform/Processes/ProcessRunner.h"

#include <QList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace tarnwick::platform {

// Records every run; answers through `answer` (exit status 0 and no output when unset). Runs may come
// from a worker thread: `calls` and `answer` are for the test to use while no run is under way; while
// runs are held, use callCount().
class FakeProcessRunner final : public ProcessRunner
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        bool operator==(const Call&) const = default;
    };

    ProcessResult run(const QString& program, const QStringList& arguments) override
    {
        {
            std::unique_lock lock(m_mutex);
            calls << Call { program, arguments };
            // Bounded, so a caller that waits on a held run shows as a failure instead of a hang.
            if (!m_released.wait_for(lock, std::chrono::seconds(30), [this] { return !m_holding; }))
                m_gaveUp = true;
        }
        return answer ? answer(program, arguments) : ProcessResult { 0, {} };
    }

    // From now on every run waits, as a service manager that never answers, until release() (or 30 s,
    // after which gaveUp() answers true).
    void hold()
    {
        std::lock_guard lock(m_mutex);
        m_holding = true;
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_holding = false;
        }
        m_released.notify_all();
    }
    bool gaveUp() const
    {
        std::lock_guard lock(m_mutex);
        return m_gaveUp;
    }
    int callCount() const
    {
        std::lock_guard lock(m_mutex);
        return int(calls.size());
    }

    // The argument lists of the calls, in order.
    QList<QStringList> argumentLists() const
    {
        std::lock_guard lock(m_mutex);
        QList<QStringList> lists;
        for (const Call& call : calls)
            lists << call.arguments;
        return lists;
    }

    std::function<ProcessResult(const QString& program, const QStringList& arguments)> answer;
    QList<Call> calls;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false;
    bool m_gaveUp = false;
};

} // namespace tarnwick::platform
