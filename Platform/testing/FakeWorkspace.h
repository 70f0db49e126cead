#pragma once

#include "Platform/Workspace/Workspace.h"

#include <QMetaMethod>

namespace tarnwick::platform {

// A workspace whose applications a test sets; it records hide and terminate requests and counts the
// connections to its notifications.
class FakeWorkspace final : public Workspace
{
    Q_OBJECT

public:
    using Workspace::Workspace;

    QList<RunningApplication> runningApplications() const override { return applications; }
    std::optional<RunningApplication> frontmostApplication() const override;
    bool hide(const RunningApplication& application) override;
    bool terminate(const RunningApplication& application) override;
    // Records the request; true for an application the workspace knows.
    bool activate(const RunningApplication& application) override;
    // Gives back (forgets) the hidden windows, as the desktop's workspace does.
    void restoreHiddenWindows() override;
    QList<quint64> hiddenWindows() const override { return windowsHidden; }
    void adoptHiddenWindows(const QList<quint64>& windows) override;
    // Kept for the test to ask; nothing is hidden by it.
    void setHideOnSight(HideRule rule) override { hideOnSight = std::move(rule); }
    // Windows hide() minimised, by id: set by the test (then hideWindows tells the change).
    void hideWindows(const QList<quint64>& windows);

    // Adds the application (a handle of 0 becomes its process id) and posts the launch.
    RunningApplication launch(RunningApplication application);
    // Brings it to the front and posts the activation (the desktop's own doing, not a request).
    void activate(quint64 handle);
    void unhide(quint64 handle);
    RunningApplication* find(quint64 handle);

    QList<RunningApplication> applications;
    std::optional<quint64> frontmostHandle;
    QList<quint64> hideRequests;
    QList<quint64> terminateRequests;
    QList<quint64> activateRequests;
    int restoreRequests = 0;
    QList<quint64> windowsHidden;
    QList<quint64> adoptedWindows;
    HideRule hideOnSight;
    // What terminate answers; an application that accepts quits at once when quitsOnTerminate is set.
    bool terminateAccepted = true;
    bool quitsOnTerminate = false;

    // Live connections to the three notifications.
    int observerCount() const { return m_observers; }

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    bool isNotification(const QMetaMethod& signal) const;
    int m_observers = 0;
};

} // namespace tarnwick::platform
