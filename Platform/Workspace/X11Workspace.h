#pragma once

#include "Platform/Workspace/ProcessOwnership.h"
#include "Platform/Workspace/Workspace.h"

#include <QStringList>
#include <memory>

namespace tarnwick::platform {

struct X11WorkspaceOptions
{
    // Empty: the display named by $DISPLAY.
    QString displayName;
    // Where desktop entries are looked up; empty: the XDG application folders.
    QStringList applicationFolders;
    // Given to this process's own windows, whatever its desktop entry says.
    QString ownIdentifier;
    // How long a quit request leaves the windows to close before the process gets SIGTERM, or, when
    // the process is not proven to be the application's, the windows left are disconnected.
    int terminateGraceMs = 2000;
    // Null: /proc.
    std::shared_ptr<const ProcessFacts> processFacts;
    // How long a call on the main thread that needs the first look waits for it before it is answered
    // as if nothing ran; what ran is then told as launched.
    int firstLookWaitMs = 250;
};

// The workspace of an X11 desktop with an EWMH window manager: the managed windows
// (_NET_CLIENT_LIST) grouped by process (_NET_WM_PID), named through their desktop entries, and
// watched through property changes on the root and client windows. Quitting closes the windows through
// the window manager; the process a window names is signalled only when it runs the program of the
// application's desktop entry or the X server names it for the window's client, since any client can
// name any process. Otherwise the windows still open after the grace time are disconnected
// (XKillClient). Called on the main thread only; the watching and the hiding on sight run on a thread
// of the workspace's own, with its own connection, so a busy main thread never delays them. That thread
// also reads the desktop entries and takes the first look at what runs, so open() does not wait for
// them; a call that needs the first look before it is in waits for it, for a bounded time.
class X11Workspace final : public Workspace
{
    Q_OBJECT

public:
    // Throws PlatformUnavailableError when no X display can be opened.
    static std::unique_ptr<X11Workspace> open(X11WorkspaceOptions options);
    ~X11Workspace() override;

    QList<RunningApplication> runningApplications() const override;
    std::optional<RunningApplication> frontmostApplication() const override;
    bool hide(const RunningApplication& application) override;
    bool terminate(const RunningApplication& application) override;
    bool activate(const RunningApplication& application) override;
    void restoreHiddenWindows() override;
    QList<quint64> hiddenWindows() const override;
    void adoptHiddenWindows(const QList<quint64>& windows) override;
    void setHideOnSight(HideRule rule) override;

private:
    struct Private;
    explicit X11Workspace(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace tarnwick::platform
