#pragma once

#include "Platform/Workspace/Workspace.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>

namespace tarnwick::platform {

class DesktopBridge;
class DesktopEntryIndex;

// The workspace a compositor reports over the desktop bridge (a KWin script, a GNOME Shell
// extension): applications are the reported windows grouped by app id and named through their desktop
// entries, the frontmost one is the one with the active window. Hiding minimises each window, quitting
// closes them, activating shows and raises them; all of it is asked of the compositor's side, which
// alone can do it. Main thread only.
class BridgedWorkspace final : public Workspace
{
    Q_OBJECT

public:
    // applicationFolders: where desktop entries are looked up; empty: the XDG application folders.
    explicit BridgedWorkspace(
        DesktopBridge& bridge, QStringList applicationFolders = {}, QObject* parent = nullptr);
    ~BridgedWorkspace() override;

    QList<RunningApplication> runningApplications() const override;
    std::optional<RunningApplication> frontmostApplication() const override;
    bool hide(const RunningApplication& application) override;
    bool terminate(const RunningApplication& application) override;
    bool activate(const RunningApplication& application) override;
    void restoreHiddenWindows() override;
    QList<quint64> hiddenWindows() const override;
    void adoptHiddenWindows(const QList<quint64>& windows) override;
    void setHideOnSight(HideRule rule) override;

    // The number hiddenWindows() gives a window id: the same in every run, so a restarted program
    // still knows the windows it hid.
    static quint64 windowNumber(const QString& window);

private:
    struct Window
    {
        QString id;
        QString appKey;
        QString title;
        bool minimised = false;
    };
    struct Application
    {
        quint64 handle = 0;
        QString identifier;
        QString name;
    };
    struct Before
    {
        QSet<QString> apps;
        QSet<QString> hiddenApps;
        QString frontApp;
    };

    Before look() const;
    void announce(const Before& before);
    RunningApplication snapshot(const QString& appKey) const;
    QList<QString> windowsOf(const RunningApplication& application) const;
    Application describe(const QString& appKey);
    void minimise(const QString& window);
    void pruneApplications();
    void forgetAll();

    DesktopBridge& m_bridge;
    std::unique_ptr<DesktopEntryIndex> m_index;
    QList<Window> m_windows; // in the order reported
    QHash<QString, Application> m_apps; // by app key, while it has windows
    QList<QString> m_appOrder;
    QString m_active;
    quint64 m_nextHandle = 1;
    QSet<quint64> m_hidden; // window numbers hide() or the rule minimised
    HideRule m_rule;
};

} // namespace tarnwick::platform
