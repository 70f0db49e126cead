#pragma once

#include "Platform/Workspace/RunningApplication.h"
#include "Platform/Workspace/WorkspaceChanges.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace tarnwick::platform {

// What the window manager says of one managed top-level window.
struct WindowState
{
    quint64 window = 0;
    qint32 processId = 0; // 0 when unknown or from another machine
    QString wmInstance;
    QString wmClass;
    bool isNormal = true;
    bool isHidden = false;
    // A browser's private (incognito) window.
    bool isPrivate = false;

    bool operator==(const WindowState&) const = default;
};

// Groups managed windows into applications (by process, or one window alone when the process is not
// known) and finds out which applications were launched, activated or unhidden between two looks.
// Knows nothing of X; the workspace feeds it.
class WindowTracker
{
public:
    struct Details
    {
        QString identifier;
        QString localizedName;
    };
    // Names an application once, from its first window.
    using Resolver = std::function<Details(const WindowState& window)>;
    using ProcessAlive = std::function<bool(qint32 processId)>;

    using Changes = WorkspaceChanges;

    WindowTracker(Resolver resolver, ProcessAlive processAlive);

    // The first look: whatever runs already was not launched now.
    void reset(const QList<WindowState>& windows, std::optional<quint64> activeWindow);
    // The windows in the window manager's order, after something changed.
    Changes update(const QList<WindowState>& windows);
    Changes setActiveWindow(std::optional<quint64> activeWindow);

    QList<RunningApplication> applications() const;
    std::optional<RunningApplication> frontmost() const;
    std::optional<RunningApplication> application(quint64 handle) const;
    QList<WindowState> windowsOf(quint64 handle) const;

    static quint64 handleOf(const WindowState& window);

private:
    struct App
    {
        Details details;
        QList<WindowState> windows;
    };
    RunningApplication snapshot(quint64 handle, const App& app) const;
    void rebuild(const QList<WindowState>& windows);
    std::optional<quint64> activeHandle() const;
    Changes noteActivation();

    Resolver m_resolver;
    ProcessAlive m_processAlive;
    QList<quint64> m_order;
    QHash<quint64, App> m_apps;
    // Applications seen since their process started, so a process that reopens a window is not
    // launched again. Forgotten when the process is gone.
    QHash<quint64, Details> m_seen;
    std::optional<quint64> m_activeWindow;
    std::optional<quint64> m_lastActiveHandle;
};

} // namespace tarnwick::platform
