#pragma once

#include "TarnwickCore/DetailedError.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>

namespace tarnwick::platform {
class FileLock;
class SystemdUserServices;
} // namespace tarnwick::platform

namespace tarnwick {

// A step of arming the keeper failed; the steps before it stay done.
class SessionKeeperError final : public AppError
{
public:
    enum class Step
    {
        markerFolder = 1,
        marker,
        unitText,
        unitFolder,
        unitFile
    };

    SessionKeeperError(Step step, QString path, QString reason);
    Step step() const { return m_step; }
    const QString& path() const { return m_path; }

    QString typeName() const override { return QStringLiteral("SessionKeeperError"); }
    int errorCode() const override { return int(m_step); }
    QString description() const override;

private:
    Step m_step;
    QString m_path;
    QString m_reason;
};

struct SessionKeeperOptions
{
    // The program's folder in the user's data folder; holds the marker.
    QString dataFolder;
    // The executable the keeper starts again.
    QString program;
    // Session variables the service manager must pass on for the program to reach the display.
    QStringList sessionVariables { QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
        QStringLiteral("XAUTHORITY") };
    // Whether this process is the keeper's own service; empty: read /proc/self/cgroup.
    std::function<bool()> runsInsideService;
    // Whether the user's service manager runs; empty: ask SystemdUserServices::managerRuns.
    std::function<bool()> managerRuns;
    // What the job pauses and reads the time with (seconds since the epoch from "+%s").
    QString sleepProgram = QStringLiteral("/bin/sleep");
    QString clockProgram = QStringLiteral("/bin/date");
};

// Keeps the program running while a session is active: a systemd user service starts it again after it
// exits or is killed, for as long as the marker file exists, and never gives up; a path unit starts the
// service whenever the marker appears (also at login). The manager waits restartSeconds between
// starts, and the job adds a pause that doubles with each quick end in a row (the program ended
// within healthyRunSeconds of its start), up to maxRelaunchSeconds between starts; a program that ran
// that long starts again after the shortest pause. When the program is no longer installed the job
// removes the marker and the units.
//
// Used from the main thread. The marker is written and removed at once, in the call, because the
// relaunch depends on it alone; everything that asks the service manager (systemctl, each call allowed
// many seconds) runs afterwards on the keeper's own worker thread, one request after another in the
// order asked, so the caller never waits on the manager. Destruction waits for the requests already
// made.
class SessionKeeper
{
public:
    using ErrorLogger = std::function<void(const std::exception_ptr&)>;

    SessionKeeper(
        platform::SystemdUserServices& services, SessionKeeperOptions options, ErrorLogger logError);
    ~SessionKeeper();

    // The user's data folder for this program, and this executable.
    static SessionKeeperOptions defaultOptions();

    // Never throws; a failed step goes to the error logger.
    void arm();
    // Never throws; failures are dropped.
    void disarm();
    // Resumes, on the caller's thread, once the requests made so far have run and their failures
    // have reached the error logger.
    QCoro::Task<> idle();

    static constexpr int restartSeconds = 2;
    static constexpr int healthyRunSeconds = 60;
    static constexpr int maxRelaunchSeconds = 30;
    // What the job adds to the manager's pause before a start, after this many quick ends in a row.
    static int relaunchPauseSeconds(int quickEnds);
    // Those pauses from no quick end up to the longest, as the job reads them.
    static QList<int> relaunchPauses();

    static QString label();
    static QString serviceUnit();
    static QString pathUnit();
    // A unit earlier versions ran once the service had failed for good; removed where found.
    static QString noticeUnit();
    QString markerPath() const;
    // What the running program holds locked and the job waits on: the data folder.
    QString lockPath() const;
    // The job's count of quick ends and the time of the program's last start.
    QString relaunchStatePath() const;
    QString serviceFilePath() const;
    QString pathFilePath() const;
    QString noticeFilePath() const;
    // The job's command: the shell, its constant script and the values it works on as arguments.
    QStringList jobCommand() const;
    // Throw platform::UnitTextError for a path a unit file cannot hold.
    QByteArray serviceUnitText() const;
    QByteArray pathUnitText() const;

private:
    struct UnitFiles
    {
        QByteArray service;
        QByteArray path;
    };

    // On the worker thread.
    void installUnits(const UnitFiles& texts);
    void removeUnits();
    bool runsInsideService() const;
    bool managerRuns() const;
    void importSessionEnvironment();
    void reload();

    void post(std::function<void()> job);
    // From any thread; the logger is called on the keeper's own thread.
    void report(SessionKeeperError::Step step, const QString& path, const QString& reason);

    platform::SystemdUserServices& m_services; // used on the worker thread only
    const SessionKeeperOptions m_options;
    const ErrorLogger m_logError;
    std::unique_ptr<platform::FileLock> m_instanceLock;
    std::unique_ptr<QObject> m_home; // the keeper's thread, for reports and resumptions
    QThread m_thread;
    std::unique_ptr<QObject> m_worker; // lives on m_thread; requests are queued to it
};

} // namespace tarnwick
