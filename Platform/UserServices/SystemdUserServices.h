#pragma once

#include "Platform/Processes/ProcessRunner.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace tarnwick::platform {

// The user's systemd service manager, through "systemctl --user" run from argument lists. Used from one
// thread at a time (the keeper's worker); every call waits for systemctl.
class SystemdUserServices
{
public:
    SystemdUserServices(ProcessRunner& runner, QString unitFolder = defaultUnitFolder(),
        QString systemctl = defaultSystemctl());

    // $XDG_CONFIG_HOME/systemd/user.
    static QString defaultUnitFolder();
    // systemctl from the system folders, never from a user-set PATH.
    static QString defaultSystemctl();
    // Whether a user service manager runs for this session: its socket is in the runtime folder
    // ($XDG_RUNTIME_DIR). Without a runtime folder it may still be reached over the bus: true.
    static bool managerRuns(const QString& runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR"));

    const QString& unitFolder() const { return m_unitFolder; }
    QString unitFilePath(const QString& unit) const;
    const QString& systemctlPath() const { return m_systemctl; }

    // Queries.
    bool isEnabled(const QString& unit);
    bool isActive(const QString& unit);
    // The manager's environment block (show-environment), for the values it passes to services.
    QHash<QString, QString> environment();

    // Changes; each answers systemctl's exit status (-1 when it could not run).
    int daemonReload();
    int enable(const QString& unit);
    int disable(const QString& unit);
    int start(const QString& unit);
    int stop(const QString& unit);
    int restart(const QString& unit);
    // Copies these variables from this process into the manager's environment.
    int importEnvironment(const QStringList& names);

private:
    ProcessResult systemctl(const QStringList& arguments);

    ProcessRunner& m_runner;
    QString m_unitFolder;
    QString m_systemctl;
};

} // namespace tarnwick::platform
