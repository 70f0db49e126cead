#pragma once

#include "Platform/Workspace/WorkspaceChanges.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>
#include <chrono>
#include <optional>
#include <utility>

namespace tarnwick::platform {

// What the main thread knows of what runs: the first look, taken on the workspace's worker and handed
// over once, then each round's. A caller that needs it before the first look is in waits for it, up to
// a bound: the main thread must not hang on a worker stuck behind a slow disk or display. Past the bound
// the caller is answered as if nothing ran yet, once, and later callers are not held again; what the
// first look finds is then told as launched (and its frontmost as activated) when it comes in, so the
// blockers still see what ran before the program.
//
// Snapshot has `applications` and `frontmost`.
template <typename Snapshot> class WorkspaceLook
{
public:
    explicit WorkspaceLook(std::chrono::milliseconds bound)
        : m_bound(bound)
    { }

    // On the worker, once; then firstLookArrived() on the main thread.
    void deliverFirstLook(Snapshot look)
    {
        const QMutexLocker lock(&m_mutex);
        m_pending = std::move(look);
        m_delivered.wakeAll();
    }

    // On the main thread: what runs as of the latest look.
    const Snapshot& current()
    {
        if (m_looked)
            return m_seen;
        QMutexLocker lock(&m_mutex);
        if (!m_pending && !m_answeredEmpty) {
            const QDeadlineTimer deadline(m_bound);
            while (!m_pending && m_delivered.wait(&m_mutex, deadline)) { }
        }
        if (m_pending) {
            m_seen = *std::exchange(m_pending, std::nullopt);
            m_looked = true;
        } else {
            m_answeredEmpty = true;
        }
        return m_seen;
    }

    // On the main thread, after deliverFirstLook() and before any later round: what to tell of the
    // first look. Nothing, unless a caller was answered before it came.
    WorkspaceChanges firstLookArrived()
    {
        current();
        WorkspaceChanges changes;
        if (!std::exchange(m_answeredEmpty, false))
            return changes;
        changes.launched = m_seen.applications;
        if (m_seen.frontmost)
            changes.activated << *m_seen.frontmost;
        return changes;
    }

    // On the main thread: a later round's look.
    void update(Snapshot look)
    {
        current();
        m_seen = std::move(look);
    }

private:
    const std::chrono::milliseconds m_bound;
    QMutex m_mutex;
    QWaitCondition m_delivered;
    std::optional<Snapshot> m_pending;
    // The main thread's.
    bool m_looked = false;
    bool m_answeredEmpty = false;
    Snapshot m_seen;
};

} // namespace tarnwick::platform
