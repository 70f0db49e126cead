#include "TarnwickApp/Sessions/SessionKeeper.h"

#include "Platform/Processes/FileLock.h"
#include "Platform/UserServices/SystemdUnitText.h"
#include "Platform/UserServices/SystemdUserServices.h"
#include "TarnwickCore/AppIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <coroutine>

namespace tarnwick {

namespace {

// Runs as the keeper's service. Paths come in as arguments, never inside the script's text.
// While the program is installed: if an instance holds the instance lock, wait until it ends and exit
// (systemd starts the job again two seconds later); otherwise become the program, without a window,
// after a pause that grows while the program keeps ending soon after its start (the state file holds
// how many quick ends in a row and when the program last started).
// When the program is gone, look again after 3 seconds, then remove the marker and the units.
const char* const kKeeperScript
    = R"script(program=$1 lock=$2 marker=$3 pathunit=$4 servicefile=$5 pathfile=$6 systemctl=$7 noticefile=$8 state=$9
shift 9
pauses=$1 healthy=$2 sleep=$3 clock=$4
if [ -x "$program" ]; then
    /usr/bin/flock -n -E 75 "$lock" true
    if [ $? -eq 75 ]; then exec /usr/bin/flock "$lock" true; fi
    now=$("$clock" +%s)
    quick= last=
    read -r quick last 2>/dev/null < "$state"
    case $quick in ''|*[!0-9]*) quick=0 ;; esac
    case $last in ''|*[!0-9]*) last=0 ;; esac
    case $now in ''|*[!0-9]*) now=$last ;; esac
    if [ $((now - last)) -lt "$healthy" ]; then quick=$((quick + 1)); else quick=0; fi
    pause=0 step=0
    for p in $pauses; do
        pause=$p
        if [ $step -ge $quick ]; then break; fi
        step=$((step + 1))
    done
    if [ $quick -gt $step ]; then quick=$step; fi
    echo "$quick $((now + pause))" > "$state"
    if [ "$pause" -gt 0 ]; then
        "$sleep" "$pause"
        if [ ! -e "$marker" ]; then exit 0; fi
        /usr/bin/flock -n -E 75 "$lock" true
        if [ $? -eq 75 ]; then exec /usr/bin/flock "$lock" true; fi
    fi
    exec "$program" --background
fi
/bin/sleep 3
if [ -x "$program" ]; then exit 0; fi
/bin/rm -f "$marker" "$state"
"$systemctl" --user disable --now "$pathunit"
/bin/rm -f "$servicefile" "$pathfile" "$noticefile"
exec "$systemctl" --user daemon-reload)script";

QByteArray readKeeperFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool cgroupNamesService(const QString& unit)
{
    QFile file(QStringLiteral("/proc/self/cgroup"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray suffix = '/' + unit.toUtf8();
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.trimmed().endsWith(suffix))
            return true;
    }
    return false;
}

} // namespace

SessionKeeperError::SessionKeeperError(Step step, QString path, QString reason)
    : m_step(step)
    , m_path(std::move(path))
    , m_reason(std::move(reason))
{ }

QString SessionKeeperError::description() const
{
    QString what;
    switch (m_step) {
    case Step::markerFolder:
        what = QStringLiteral("Cannot create the marker's folder");
        break;
    case Step::marker:
        what = QStringLiteral("Cannot create the session marker");
        break;
    case Step::unitText:
        what = QStringLiteral("Cannot describe the keeper service");
        break;
    case Step::unitFolder:
        what = QStringLiteral("Cannot create the user services folder");
        break;
    case Step::unitFile:
        what = QStringLiteral("Cannot write the keeper's unit file");
        break;
    }
    return QStringLiteral("%1 %2: %3").arg(what, m_path, m_reason);
}

SessionKeeper::SessionKeeper(
    platform::SystemdUserServices& services, SessionKeeperOptions options, ErrorLogger logError)
    : m_services(services)
    , m_options(std::move(options))
    , m_logError(std::move(logError))
    , m_home(std::make_unique<QObject>())
    , m_worker(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("SessionKeeper"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

SessionKeeper::~SessionKeeper()
{
    // Queued behind the requests already made, so those still reach the service manager: a session
    // armed just before the program quits must stay kept.
    post([] { QThread::currentThread()->quit(); });
    m_thread.wait();
    m_worker.reset();
    // Failures of the last requests still reach the logger.
    QCoreApplication::sendPostedEvents(m_home.get(), QEvent::MetaCall);
}

void SessionKeeper::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_worker.get(), std::move(job), Qt::QueuedConnection);
}

void SessionKeeper::report(SessionKeeperError::Step step, const QString& path, const QString& reason)
{
    if (!m_logError)
        return;
    auto error = std::make_exception_ptr(SessionKeeperError(step, path, reason));
    QMetaObject::invokeMethod(
        m_home.get(), [log = m_logError, error] { log(error); }, Qt::AutoConnection);
}

QCoro::Task<> SessionKeeper::idle()
{
    // Not a lambda inside the coroutine: the closure is built in await_suspend, an ordinary frame.
    struct Turn
    {
        SessionKeeper& keeper;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            QObject* home = keeper.m_home.get();
            keeper.post([home, handle] {
                QMetaObject::invokeMethod(
                    home, [handle] { handle.resume(); }, Qt::QueuedConnection);
            });
        }
        void await_resume() const noexcept { }
    };
    co_await Turn { *this };
}

SessionKeeperOptions SessionKeeper::defaultOptions()
{
    SessionKeeperOptions options;
    options.dataFolder
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + appIdentifier();
    options.program = QCoreApplication::applicationFilePath();
    return options;
}

QString SessionKeeper::label()
{
    return appIdentifier() + QStringLiteral(".keeper");
}

QString SessionKeeper::serviceUnit()
{
    return label() + QStringLiteral(".service");
}

QString SessionKeeper::pathUnit()
{
    return label() + QStringLiteral(".path");
}

QString SessionKeeper::noticeUnit()
{
    return label() + QStringLiteral("-gave-up.service");
}

QList<int> SessionKeeper::relaunchPauses()
{
    QList<int> pauses;
    for (int quickEnds = 0;; ++quickEnds) {
        pauses << relaunchPauseSeconds(quickEnds);
        if (pauses.last() + restartSeconds >= maxRelaunchSeconds)
            return pauses;
    }
}

int SessionKeeper::relaunchPauseSeconds(int quickEnds)
{
    // Doubles from the manager's own pause, up to the longest one; the shift is kept small.
    const int total = quickEnds >= 8 ? maxRelaunchSeconds : restartSeconds << quickEnds;
    return std::min(total, maxRelaunchSeconds) - restartSeconds;
}

QString SessionKeeper::markerPath() const
{
    return m_options.dataFolder + QStringLiteral("/session.active");
}

QString SessionKeeper::relaunchStatePath() const
{
    return m_options.dataFolder + QStringLiteral("/relaunch.state");
}

QString SessionKeeper::lockPath() const
{
    // The folder itself: a lock file there could be deleted, and the job would start a second copy.
    return m_options.dataFolder;
}

QString SessionKeeper::serviceFilePath() const
{
    return m_services.unitFilePath(serviceUnit());
}

QString SessionKeeper::pathFilePath() const
{
    return m_services.unitFilePath(pathUnit());
}

QString SessionKeeper::noticeFilePath() const
{
    return m_services.unitFilePath(noticeUnit());
}

QStringList SessionKeeper::jobCommand() const
{
    QStringList pauses;
    for (const int pause : relaunchPauses())
        pauses << QString::number(pause);
    return { QStringLiteral("/bin/sh"), QStringLiteral("-c"), QString::fromUtf8(kKeeperScript),
        QStringLiteral("tarnwick-keeper"), m_options.program, lockPath(), markerPath(), pathUnit(),
        serviceFilePath(), pathFilePath(), m_services.systemctlPath(), noticeFilePath(), relaunchStatePath(),
        pauses.join(u' '), QString::number(healthyRunSeconds), m_options.sleepProgram,
        m_options.clockProgram };
}

QByteArray SessionKeeper::serviceUnitText() const
{
    const QStringList command = jobCommand();
    // No start limit: the manager never gives up while the marker exists; the job itself spaces out
    // the starts of a program that keeps ending.
    const QString text
        = QStringLiteral("[Unit]\n"
                         "Description=Keeps Tarnwick open while a focus session runs\n"
                         "StartLimitIntervalSec=0\n"
                         "ConditionPathExists=%1\n"
                         "\n"
                         "[Service]\n"
                         "Type=simple\n"
                         "ExecStart=%2 %3\n"
                         "Restart=always\n"
                         "RestartSec=%4\n")
              .arg(platform::systemd::pathValue(markerPath()), command.first(),
                  platform::systemd::execLine(command.mid(1)), QString::number(restartSeconds));
    return text.toUtf8();
}

QByteArray SessionKeeper::pathUnitText() const
{
    const QString text = QStringLiteral("[Unit]\n"
                                        "Description=Starts the Tarnwick keeper while a focus session runs\n"
                                        "StartLimitIntervalSec=0\n"
                                        "\n"
                                        "[Path]\n"
                                        "PathExists=%1\n"
                                        "Unit=%2\n"
                                        "\n"
                                        "[Install]\n"
                                        "WantedBy=default.target\n")
                             .arg(platform::systemd::pathValue(markerPath()), serviceUnit());
    return text.toUtf8();
}

bool SessionKeeper::managerRuns() const
{
    return m_options.managerRuns ? m_options.managerRuns() : platform::SystemdUserServices::managerRuns();
}

bool SessionKeeper::runsInsideService() const
{
    return m_options.runsInsideService ? m_options.runsInsideService() : cgroupNamesService(serviceUnit());
}

void SessionKeeper::arm()
{
    auto fail = [this](SessionKeeperError::Step step, const QString& path, const QString& reason) {
        report(step, path, reason);
    };

    // The marker is written here, not on the worker: the relaunch depends on it alone, and the program
    // may be killed any moment after a session starts.
    if (!QDir().mkpath(m_options.dataFolder))
        return fail(
            SessionKeeperError::Step::markerFolder, m_options.dataFolder, QStringLiteral("mkdir failed"));
    if (!QFile::exists(markerPath())) {
        QFile marker(markerPath());
        if (!marker.open(QIODevice::WriteOnly))
            return fail(SessionKeeperError::Step::marker, markerPath(), marker.errorString());
    }
    // Held for the life of the process: the job waits on it instead of starting a second instance.
    if (!m_instanceLock) {
        m_instanceLock = std::make_unique<platform::FileLock>(lockPath());
        m_instanceLock->tryLock();
    }

    QByteArray serviceText;
    QByteArray pathText;
    try {
        serviceText = serviceUnitText();
        pathText = pathUnitText();
    } catch (const platform::UnitTextError& error) {
        return fail(SessionKeeperError::Step::unitText, markerPath(), QString::fromStdString(error.what()));
    }
    const UnitFiles texts { serviceText, pathText };
    post([this, texts] { installUnits(texts); });
}

void SessionKeeper::installUnits(const UnitFiles& texts)
{
    // Without a manager each request below is a process that fails (seven at every start while a
    // session runs); the marker alone is kept, and a later start with a manager installs the units.
    if (!managerRuns())
        return;
    const bool known = m_services.isEnabled(pathUnit()) && m_services.isActive(pathUnit());
    importSessionEnvironment();
    const std::pair<QString, QByteArray> files[]
        = { { serviceFilePath(), texts.service }, { pathFilePath(), texts.path } };
    const bool allSame = std::all_of(std::begin(files), std::end(files), [](const auto& file) {
        return QFile::exists(file.first) && readKeeperFile(file.first) == file.second;
    });
    if (known && allSame && !QFile::exists(noticeFilePath()))
        return;
    // Nothing starts the notice of earlier versions any more.
    QFile::remove(noticeFilePath());

    if (!QDir().mkpath(m_services.unitFolder()))
        return report(
            SessionKeeperError::Step::unitFolder, m_services.unitFolder(), QStringLiteral("mkdir failed"));
    for (const auto& [path, bytes] : files) {
        if (known && readKeeperFile(path) == bytes)
            continue;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return report(SessionKeeperError::Step::unitFile, path, file.errorString());
    }
    reload();
}

void SessionKeeper::reload()
{
    m_services.daemonReload();
    m_services.enable(pathUnit());
    // Stopping the service would end this very process when the keeper started it.
    if (!runsInsideService())
        m_services.stop(serviceUnit());
    m_services.restart(pathUnit());
}

void SessionKeeper::importSessionEnvironment()
{
    QStringList present;
    for (const QString& name : std::as_const(m_options.sessionVariables)) {
        if (qEnvironmentVariableIsSet(name.toUtf8().constData()))
            present << name;
    }
    if (present.isEmpty())
        return;
    const QHash<QString, QString> managerEnvironment = m_services.environment();
    QStringList differing;
    for (const QString& name : std::as_const(present)) {
        if (managerEnvironment.value(name) != qEnvironmentVariable(name.toUtf8().constData()))
            differing << name;
    }
    if (!differing.isEmpty())
        m_services.importEnvironment(differing);
}

void SessionKeeper::disarm()
{
    // The marker goes first, here: without it the job is not started again even if what follows fails
    // or has not run yet.
    QFile::remove(markerPath());
    post([this] { removeUnits(); });
}

void SessionKeeper::removeUnits()
{
    if (!QFile::exists(serviceFilePath()) && !QFile::exists(pathFilePath())
        && !QFile::exists(noticeFilePath()))
        return;
    if (!managerRuns()) {
        QFile::remove(serviceFilePath());
        QFile::remove(pathFilePath());
        QFile::remove(noticeFilePath());
        return;
    }
    m_services.stop(pathUnit());
    m_services.disable(pathUnit());
    if (!runsInsideService())
        m_services.stop(serviceUnit());
    QFile::remove(serviceFilePath());
    QFile::remove(pathFilePath());
    QFile::remove(noticeFilePath());
    m_services.daemonReload();
}

} // namespace tarnwick
