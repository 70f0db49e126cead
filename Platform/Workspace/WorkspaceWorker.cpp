/*
 * Runs a workspace's work on one thread and carries what it finds back to the main thread. Work
 * enters as queued events for m_context; a round's finds go through hideOnSight() there, then
 * receive() and tell() on the main thread. No lock guards the members: m_sightRule belongs to the
 * worker, m_rule and m_hiddenByRequest to the main thread. The two rules can differ while a change
 * waits in the queue, and receive() settles that by the main thread's.
 */
#include "Platform/Workspace/WorkspaceWorker.h"

#include <QPointer>
#include <QSocketNotifier>
#include <utility>

namespace tarnwick::platform {

WorkspaceWorker::WorkspaceWorker(Workspace& owner, const QString& threadName)
    : m_owner(owner)
    , m_context(new QObject)
{
    m_context->moveToThread(&m_thread);
    // Deleted on its thread as that ends, with the notifier and any timer still waiting.
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    // Set before start(), since the system thread takes its name from this as it starts.
    m_thread.setObjectName(threadName);
    m_thread.start();
}

WorkspaceWorker::~WorkspaceWorker()
{
    stop();
}

void WorkspaceWorker::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_context, std::move(work), Qt::QueuedConnection);
}

void WorkspaceWorker::watch(int descriptor, std::function<void()> onReadable)
{
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, m_context);
    QObject::connect(notifier, &QSocketNotifier::activated, m_context, std::move(onReadable));
}

void WorkspaceWorker::stopWatching()
{
    // Disabled, not deleted: this can be called from inside the notifier's own activated handler.
    if (auto* notifier = m_context->findChild<QSocketNotifier*>())
        notifier->setEnabled(false);
}

void WorkspaceWorker::stop()
{
    if (std::exchange(m_stopped, true))
        return;
    // An empty call queued behind everything posted so far, so its return means all that has run;
    // quit() alone could leave some undelivered. Called from the worker itself it would deadlock.
    // The context goes with the thread, so no post() may follow.
    QMetaObject::invokeMethod(
        m_context, [] {}, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void WorkspaceWorker::setHideOnSight(Workspace::HideRule rule, std::function<void(bool hiding)> turned)
{
    m_rule = rule;
    post([this, rule = std::move(rule), turned = std::move(turned)] {
        const bool was = bool(m_sightRule);
        m_sightRule = rule;
        // Told only when the rule goes from none to some or back, not when one rule replaces
        // another, and after m_sightRule is set, so `turned` already works under the new rule.
        if (turned && was != bool(m_sightRule))
            turned(bool(m_sightRule));
    });
}

bool WorkspaceWorker::hidesOnSight(const RunningApplication& application) const
{
    return m_sightRule && m_sightRule(application);
}

QList<HiddenOnSight> WorkspaceWorker::hideOnSight(
    WorkspaceChanges& changes, const HideWindows& hideWindows) const
{
    QList<HiddenOnSight> hidden;
    if (!m_sightRule)
        return hidden;
    QList<RunningApplication>* const seenNow[] = { &changes.launched, &changes.unhidden, &changes.activated };
    QSet<quint64> decided;
    QSet<quint64> hiddenHandles;
    for (QList<RunningApplication>* list : seenNow) {
        for (const RunningApplication& application : std::as_const(*list)) {
            if (application.isHidden || decided.contains(application.handle))
                continue;
            // An application with handle 7 both launched and activated in this round is asked to
            // hide once, from `launched`; the second pass then marks both copies hidden.
            decided.insert(application.handle);
            if (!m_sightRule(application))
                continue;
            const QList<quint64> windows = hideWindows(application);
            if (windows.isEmpty())
                continue;
            hiddenHandles.insert(application.handle);
            hidden << HiddenOnSight { application, windows };
        }
    }
    for (QList<RunningApplication>* list : seenNow) {
        for (RunningApplication& application : *list) {
            if (hiddenHandles.contains(application.handle))
                application.isHidden = true;
        }
    }
    return hidden;
}

void WorkspaceWorker::addHiddenByRequest(const QList<quint64>& windows)
{
    // The set can only grow here, so an equal size means every window was known already and nobody
    // is told.
    const qsizetype before = m_hiddenByRequest.size();
    for (const quint64 window : windows)
        m_hiddenByRequest.insert(window);
    if (m_hiddenByRequest.size() != before)
        Q_EMIT m_owner.hiddenWindowsChanged();
}

QSet<quint64> WorkspaceWorker::takeHiddenByRequest()
{
    QSet<quint64> hidden = std::exchange(m_hiddenByRequest, {});
    if (!hidden.isEmpty())
        Q_EMIT m_owner.hiddenWindowsChanged();
    return hidden;
}

void WorkspaceWorker::receive(
    const WorkspaceChanges& changes, const QList<HiddenOnSight>& hidden, const ShowWindows& showAgain)
{
    QList<quint64> kept;
    QList<quint64> giveBack;
    for (const HiddenOnSight& done : hidden) {
        if (m_rule && m_rule(done.application))
            kept << done.windows;
        else
            giveBack << done.windows;
    }
    if (!giveBack.isEmpty())
        showAgain(giveBack);
    // Taken before the signal below, whose listener may delete the owner and this object with it;
    // tell() must not run then.
    QPointer<Workspace> self(&m_owner);
    addHiddenByRequest(kept);
    if (self)
        tell(changes);
}

void WorkspaceWorker::tell(const WorkspaceChanges& changes)
{
    // A listener may close the workspace: what is left then goes to nobody.
    QPointer<Workspace> self(&m_owner);
    // False once the owner is gone, which stops the chain of lists below.
    const auto tellEach = [&](const QList<RunningApplication>& applications,
                              void (Workspace::*signal)(const RunningApplication&)) {
        for (const RunningApplication& application : applications) {
            if (!self)
                return false;
            Q_EMIT(m_owner.*signal)(application);
        }
        return true;
    };
    tellEach(changes.launched, &Workspace::applicationLaunched)
        && tellEach(changes.unhidden, &Workspace::applicationUnhidden)
        && tellEach(changes.activated, &Workspace::applicationActivated);
}

} // namespace tarnwick::platform
