/*
 * Drives the user's systemd manager by running systemctl through the ProcessRunner it is given.
 * The unit commands all pass through systemctl(), wait for the program to end and hand back its
 * exit status, where 0 is success and -1 means the run itself failed. The queries turn that status
 * into a plain answer, so a failed run looks like "no" or an empty environment.
 */
#include "Platform/UserServices/SystemdUserServices.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarnwick::platform {

SystemdUserServices::SystemdUserServices(ProcessRunner& runner, QString unitFolder, QString systemctl)
    : m_runner(runner)
    , m_unitFolder(std::move(unitFolder))
    , m_systemctl(std::move(systemctl))
{ }

QString SystemdUserServices::defaultUnitFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/systemd/user");
}

QString SystemdUserServices::defaultSystemctl()
{
    // Given these folders, findExecutable does not search PATH. If neither has systemctl, the
    // usual path is returned and the later run reports the failure.
    const QString found = QStandardPaths::findExecutable(
        QStringLiteral("systemctl"), { QStringLiteral("/usr/bin"), QStringLiteral("/bin") });
    return found.isEmpty() ? QStringLiteral("/usr/bin/systemctl") : found;
}

bool SystemdUserServices::managerRuns(const QString& runtimeFolder)
{
    // An empty runtime folder leaves nothing to look at and counts as running.
    return runtimeFolder.isEmpty() || QFileInfo::exists(runtimeFolder + QStringLiteral("/systemd/private"));
}

QString SystemdUserServices::unitFilePath(const QString& unit) const
{
    return m_unitFolder + u'/' + unit;
}

ProcessResult SystemdUserServices::systemctl(const QStringList& arguments)
{
    return m_runner.run(m_systemctl, QStringList { QStringLiteral("--user") } + arguments);
}

bool SystemdUserServices::isEnabled(const QString& unit)
{
    return systemctl({ QStringLiteral("is-enabled"), QStringLiteral("--quiet"), unit }).exitStatus == 0;
}

bool SystemdUserServices::isActive(const QString& unit)
{
    return systemctl({ QStringLiteral("is-active"), QStringLiteral("--quiet"), unit }).exitStatus == 0;
}

QHash<QString, QString> SystemdUserServices::environment()
{
    const ProcessResult result = systemctl({ QStringLiteral("show-environment") });
    QHash<QString, QString> values;
    if (result.exitStatus != 0)
        return values;
    for (const QByteArray& line : result.standardOutput.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        // Splits at the first '=': A=b=c maps A to b=c. The empty piece after the last newline has
        // no '=' and is skipped.
        if (eq > 0)
            values.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return values;
}

// systemd sees new or edited unit files after a reload, so this comes between writing a unit and
// starting it.
int SystemdUserServices::daemonReload()
{
    return systemctl({ QStringLiteral("daemon-reload") }).exitStatus;
}

int SystemdUserServices::enable(const QString& unit)
{
    return systemctl({ QStringLiteral("enable"), unit }).exitStatus;
}

// Disabling does not end a unit that is running; that takes stop().
int SystemdUserServices::disable(const QString& unit)
{
    return systemctl({ QStringLiteral("disable"), unit }).exitStatus;
}

int SystemdUserServices::start(const QString& unit)
{
    return systemctl({ QStringLiteral("start"), unit }).exitStatus;
}

int SystemdUserServices::stop(const QString& unit)
{
    return systemctl({ QStringLiteral("stop"), unit }).exitStatus;
}

int SystemdUserServices::restart(const QString& unit)
{
    return systemctl({ QStringLiteral("restart"), unit }).exitStatus;
}

int SystemdUserServices::importEnvironment(const QStringList& names)
{
    // Just the names are passed: systemctl takes the values from its own environment, so the
    // runner has to pass this process's on.
    return systemctl(QStringList { QStringLiteral("import-environment") } + names).exitStatus;
}

} // namespace tarnwick::platform
