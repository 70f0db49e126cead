#pragma once

#include "Platform/Workspace/Workspace.h"
#include "Platform/Workspace/WorkspaceChanges.h"

#include <QSet>
#include <QString>
#include <QThread>
#include <functional>

namespace tarnwick::platform {

// An application hidden on sight on the worker, with the windows asked to hide.
struct HiddenOnSight
{
    RunningApplication application;
    QList<quint64> windows;
};

// What a workspace that watches the desktop on a thread of its own does the same way whatever the
// desktop speaks: the worker thread, the hide-on-sight rule on both sides of it, the windows hidden at
// the program's request, and telling a round's changes on the main thread.
class WorkspaceWorker
{
public:
    // On the worker: asks for the shown windows of the application to hide; the windows asked.
    using HideWindows = std::function<QList<quint64>(const RunningApplication& application)>;
    // On the worker: the windows asked to show again.
    using ShowWindows = std::function<void(const QList<quint64>& windows)>;

    // Starts the worker. The owner's signals are emitted on the main thread.
    WorkspaceWorker(Workspace& owner, const QString& threadName);
    // Stops the worker if stop() was not called.
    ~WorkspaceWorker();

    // Lives on the worker: the parent of its notifiers and the context of its timers.
    QObject* context() const { return m_context; }
    // Runs the work on the worker after what was posted before.
    void post(std::function<void()> work);
    // On the worker: calls onReadable whenever the descriptor has something to read, until
    // stopWatching().
    void watch(int descriptor, std::function<void()> onReadable);
    void stopWatching();
    // Runs what was posted (windows to show again at a session's end still go out) and ends the worker,
    // so what the work reads can be freed after. Does nothing the second time.
    void stop();

    // On the main thread: the rule for both sides. `turned` runs on the worker when hiding on sight
    // starts or stops there.
    void setHideOnSight(Workspace::HideRule rule, std::function<void(bool hiding)> turned = {});
    // On the worker.
    bool hidesOnSight() const { return bool(m_sightRule); }
    bool hidesOnSight(const RunningApplication& application) const;
    // On the worker: hides what the rule names among the applications just seen, before anyone else
    // hears of them, and tells them as hidden. Each application is decided once; one already hidden or
    // with no window it could hide is left as it is.
    QList<HiddenOnSight> hideOnSight(WorkspaceChanges& changes, const HideWindows& hideWindows) const;

    // On the main thread: the windows hidden at the program's request (or on sight), until restored.
    const QSet<quint64>& hiddenByRequest() const { return m_hiddenByRequest; }
    void addHiddenByRequest(const QList<quint64>& windows);
    QSet<quint64> takeHiddenByRequest();

    // On the main thread: takes in a round. What the worker hid on sight counts as hidden by request
    // while the rule still names it; what it no longer names (the session ended meanwhile) is shown
    // again. Then the changes are told, as long as the owner lives.
    void receive(
        const WorkspaceChanges& changes, const QList<HiddenOnSight>& hidden, const ShowWindows& showAgain);
    // On the main thread: tells the changes.
    void tell(const WorkspaceChanges& changes);

private:
    Workspace& m_owner;
    QThread m_thread;
    QObject* m_context = nullptr;
    bool m_stopped = false;
    // The main thread's.
    Workspace::HideRule m_rule;
    QSet<quint64> m_hiddenByRequest;
    // The worker's.
    Workspace::HideRule m_sightRule;
};

} // namespace tarnwick::platform
