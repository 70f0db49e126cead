#pragma once

#include "Platform/Workspace/RunningApplication.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

namespace tarnwick::platform {

// The running applications of the user's desktop, with the notifications the blockers and the
// frontmost watcher react to. Main thread only.
class Workspace : public QObject
{
    Q_OBJECT

public:
    // Whether an application seen launched, coming forward or unhidden is hidden at once. Called on
    // the workspace's own thread: it may only read what it holds.
    using HideRule = std::function<bool(const RunningApplication& application)>;

    using QObject::QObject;
    ~Workspace() override;

    // In the order the applications appeared.
    virtual QList<RunningApplication> runningApplications() const = 0;
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    // Asks for every window of the application to be hidden. False when nothing could be asked.
    virtual bool hide(const RunningApplication& application) = 0;
    // Asks the application to quit. False when the request could not be made (refused).
    virtual bool terminate(const RunningApplication& application) = 0;
    // Asks for the application's hidden windows to be shown again and the application brought to the
    // front, on the user's request. False when nothing could be asked.
    virtual bool activate(const RunningApplication& application) = 0;
    // Shows again the windows hide() minimised that are still minimised, and forgets them; windows
    // minimised any other way stay as they are. Does nothing where hiding is not done window by window.
    virtual void restoreHiddenWindows() { }
    // The windows hide() minimised that are not restored yet, by window id, so they can be remembered
    // past a restart of the program.
    virtual QList<quint64> hiddenWindows() const { return {}; }
    // Windows an earlier run of the program hid: restoreHiddenWindows() shows them again too.
    virtual void adoptHiddenWindows(const QList<quint64>& windows) { Q_UNUSED(windows) }
    // Where the workspace watches on a thread of its own, it hides the applications the rule names as
    // soon as it sees them, however busy the main thread is; the notifications follow as before, the
    // application in them already hidden. Windows hidden so count as hide()'s. An empty rule hides
    // nothing; elsewhere this does nothing.
    virtual void setHideOnSight(HideRule rule) { Q_UNUSED(rule) }

Q_SIGNALS:
    void applicationLaunched(const tarnwick::platform::RunningApplication& application);
    void applicationActivated(const tarnwick::platform::RunningApplication& application);
    void applicationUnhidden(const tarnwick::platform::RunningApplication& application);
    // hiddenWindows() changed.
    void hiddenWindowsChanged();
};

} // namespace tarnwick::platform
