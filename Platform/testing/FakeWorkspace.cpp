/*
 * Models a desktop's applications and hidden windows in public lists. Requests from the code under
 * test (hide, terminate, activate with an application) are recorded first and then answered from
 * the list, while launch() and the calls taking a handle play the desktop's own part and emit
 * signals. Both sides look applications up by handle through find().
 */
#include "Platform/testing/FakeWorkspace.h"

namespace tarnwick::platform {

// A frontmost handle that matches no listed application gives no value, just as an unset one does.
std::optional<RunningApplication> FakeWorkspace::frontmostApplication() const
{
    for (const RunningApplication& app : applications) {
        if (frontmostHandle && app.handle == *frontmostHandle)
            return app;
    }
    return std::nullopt;
}

// The pointer goes into `applications` and is good only until that list changes.
RunningApplication* FakeWorkspace::find(quint64 handle)
{
    for (RunningApplication& app : applications) {
        if (app.handle == handle)
            return &app;
    }
    return nullptr;
}

void FakeWorkspace::restoreHiddenWindows()
{
    ++restoreRequests;
    // The request is counted above in either case, but the signal comes only when there was
    // something to restore.
    if (windowsHidden.isEmpty())
        return;
    windowsHidden.clear();
    Q_EMIT hiddenWindowsChanged();
}

void FakeWorkspace::adoptHiddenWindows(const QList<quint64>& windows)
{
    // Keeps the ids exactly as passed, repeats included, whereas hideWindows() adds an id only
    // once.
    adoptedWindows << windows;
    hideWindows(windows);
}

void FakeWorkspace::hideWindows(const QList<quint64>& windows)
{
    for (const quint64 window : windows) {
        if (!windowsHidden.contains(window))
            windowsHidden << window;
    }
    Q_EMIT hiddenWindowsChanged();
}

bool FakeWorkspace::hide(const RunningApplication& application)
{
    hideRequests << application.handle;
    RunningApplication* app = find(application.handle);
    if (!app)
        return false;
    // Changes the flag without a signal; unhide() is the one that emits.
    app->isHidden = true;
    return true;
}

bool FakeWorkspace::terminate(const RunningApplication& application)
{
    terminateRequests << application.handle;
    // A refused or unknown application gives false, though its handle is already recorded. An
    // accepted one stays listed unless quitsOnTerminate is set.
    if (!terminateAccepted || !find(application.handle))
        return false;
    if (quitsOnTerminate) {
        applications.removeIf(
            [&](const RunningApplication& app) { return app.handle == application.handle; });
        if (frontmostHandle == application.handle)
            frontmostHandle.reset();
    }
    return true;
}

bool FakeWorkspace::activate(const RunningApplication& application)
{
    activateRequests << application.handle;
    return find(application.handle) != nullptr;
}

RunningApplication FakeWorkspace::launch(RunningApplication application)
{
    if (application.handle == 0)
        application.handle = quint64(application.processId);
    applications << application;
    Q_EMIT applicationLaunched(application);
    return application;
}

void FakeWorkspace::activate(quint64 handle)
{
    RunningApplication* app = find(handle);
    if (!app)
        return;
    // Set before the signal, so a slot that asks for the frontmost application gets the new one.
    frontmostHandle = handle;
    Q_EMIT applicationActivated(*app);
}

void FakeWorkspace::unhide(quint64 handle)
{
    RunningApplication* app = find(handle);
    if (!app)
        return;
    app->isHidden = false;
    Q_EMIT applicationUnhidden(*app);
}

bool FakeWorkspace::isNotification(const QMetaMethod& signal) const
{
    return signal == QMetaMethod::fromSignal(&Workspace::applicationLaunched)
        || signal == QMetaMethod::fromSignal(&Workspace::applicationActivated)
        || signal == QMetaMethod::fromSignal(&Workspace::applicationUnhidden);
}

// Qt calls this for each new connection to a signal of this object; signals outside the three
// notifications are not counted.
void FakeWorkspace::connectNotify(const QMetaMethod& signal)
{
    if (isNotification(signal))
        ++m_observers;
}

void FakeWorkspace::disconnectNotify(const QMetaMethod& signal)
{
    // An empty method means every connection of the object went at once.
    if (!signal.isValid())
        m_observers = 0;
    else if (isNotification(signal))
        --m_observers;
}

} // namespace tarnwick::platform
