/*
 * Keeps a systemd user timer and its service in step with the active schedules, so that systemd
 * starts the program when one begins. Requests go into a single pending slot, and drain applies
 * them one after another, so their systemctl steps do not interleave. Applying one builds both
 * unit texts, compares them with what is installed, and writes and reloads only on a difference; a
 * request without starts removes the units. The object may be destroyed during an await, so
 * coroutines check a QPointer before using members again.
 */
#include "TarnwickApp/Schedules/ScheduleWaker.h"

#include "Platform/UserServices/SystemdUnitText.h"
#include "Platform/UserServices/SystemdUserServices.h"
#include "TarnwickCore/AppIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace tarnwick {

namespace {

// A file that cannot be opened reads as empty, which timerEntries then takes as no installed
// starts.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The existence test tells a missing file from an empty one, since readFile gives empty bytes for
// both.
bool fileHolds(const QString& path, const QByteArray& bytes)
{
    return QFile::exists(path) && readFile(path) == bytes;
}

// The executable of an Exec= line: systemd expands specifiers in it but no variables, and refuses
// quotes and backslashes in it whatever the quoting.
QString execProgram(const QString& program)
{
    const QString value = platform::systemd::pathValue(program);
    if (value.contains(u'"') || value.contains(u'\'') || value.contains(u'\\'))
        throw platform::UnitTextError(QStringLiteral(
            "The path \"%1\" holds a quote or a backslash, which systemd refuses in a program name.")
                                          .arg(program));
    // The quotes keep a path with spaces together as one word.
    return u'"' + value + u'"';
}

QStringList userArguments(const QStringList& arguments)
{
    return QStringList { QStringLiteral("--user") } + arguments;
}

QStringList showEnvironmentCommand()
{
    return { QStringLiteral("show-environment") };
}

} // namespace

ScheduleWakerError::ScheduleWakerError(Step step, QString path, QString reason)
    : m_step(step)
    , m_path(std::move(path))
    , m_reason(std::move(reason))
{ }

QString ScheduleWakerError::description() const
{
    QString what;
    switch (m_step) {
    case Step::unitText:
        what = QStringLiteral("Cannot describe the waker service");
        break;
    case Step::unitFolder:
        what = QStringLiteral("Cannot create the user services folder");
        break;
    case Step::unitFile:
        what = QStringLiteral("Cannot write the waker's unit file");
        break;
    }
    return QStringLiteral("%1 %2: %3").arg(what, m_path, m_reason);
}

ScheduleWaker::ScheduleWaker(
    platform::AsyncProcessRunner& runner, ScheduleWakerOptions options, ErrorLogger logError, QObject* parent)
    : QObject(parent)
    , m_runner(runner)
    , m_options(std::move(options))
    , m_logError(std::move(logError))
{ }

ScheduleWaker::~ScheduleWaker() = default;

ScheduleWakerOptions ScheduleWaker::defaultOptions()
{
    ScheduleWakerOptions options;
    options.program = QCoreApplication::applicationFilePath();
    options.unitFolder = platform::SystemdUserServices::defaultUnitFolder();
    options.systemctl = platform::SystemdUserServices::defaultSystemctl();
    return options;
}

// Unit names and file paths both derive from this. Changing it would leave units installed under
// the former label behind, because removeUnits looks only for the present names.
QString ScheduleWaker::label()
{
    return appIdentifier() + QStringLiteral(".waker");
}

QString ScheduleWaker::timerUnit()
{
    return label() + QStringLiteral(".timer");
}

QString ScheduleWaker::serviceUnit()
{
    return label() + QStringLiteral(".service");
}

QString ScheduleWaker::timerFilePath() const
{
    return m_options.unitFolder + u'/' + timerUnit();
}

QString ScheduleWaker::serviceFilePath() const
{
    return m_options.unitFolder + u'/' + serviceUnit();
}

QList<ScheduleWaker::CalendarEntry> ScheduleWaker::calendarEntries(const QList<SessionSchedule>& schedules)
{
    QList<CalendarEntry> entries;
    for (const SessionSchedule& schedule : schedules) {
        if (!schedule.isActive)
            continue;
        for (const qint64 weekday : schedule.weekdays) {
            // Stored rows are not validated again; a start systemd cannot express is left out.
            if (weekday < 1 || weekday > 7 || schedule.startMinute < 0
                || schedule.startMinute >= SessionSchedule::minutesPerDay)
                continue;
            // Weekdays become zero-based with Sunday as 0: weekday 2 at minute 545 gives day 1,
            // hour 9, minute 5. Schedules that share a start each add an entry.
            entries.append(
                { int(weekday - 1), int(schedule.startMinute / 60), int(schedule.startMinute % 60) });
        }
    }
    // Sorted, the text does not depend on the order a set yields its weekdays in.
    std::stable_sort(entries.begin(), entries.end());
    return entries;
}

QByteArray ScheduleWaker::timerUnitText(const QList<CalendarEntry>& entries)
{
    static const char* const kDays[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    QString calendar;
    for (const CalendarEntry& entry : entries) {
        // Day 1, hour 9, minute 5 gives "OnCalendar=Mon *-*-* 09:05:00". The day indexes the table
        // unchecked and must be 0 to 6. timerEntries parses exactly this form, so the two have to
        // change together.
        calendar += QStringLiteral("OnCalendar=%1 *-*-* %2:%3:00\n")
                        .arg(QLatin1String(kDays[entry.weekday]))
                        .arg(entry.hour, 2, 10, QLatin1Char('0'))
                        .arg(entry.minute, 2, 10, QLatin1Char('0'));
    }
    // By default systemd may let a timer elapse up to a minute late, hence the accuracy of one
    // second. The [Install] section is what enabling the timer acts on.
    const QString text = QStringLiteral("[Unit]\n"
                                        "Description=Opens Tarnwick when a focus schedule starts\n"
                                        "\n"
                                        "[Timer]\n"
                                        "%1"
                                        "AccuracySec=1s\n"
                                        "Unit=%2\n"
                                        "\n"
                                        "[Install]\n"
                                        "WantedBy=timers.target\n")
                             .arg(calendar, serviceUnit());
    return text.toUtf8();
}

QByteArray ScheduleWaker::serviceUnitText() const
{
    // There is no [Install] section, because the service is started through the timer and is not
    // enabled itself. execProgram throws for a path it cannot express, and apply catches that.
    const QString text
        = QStringLiteral("[Unit]\n"
                         "Description=Opens Tarnwick in the background for a focus schedule\n"
                         "\n"
                         "[Service]\n"
                         "Type=simple\n"
                         "ExecStart=%1 %2\n")
              .arg(execProgram(m_options.program), platform::systemd::execLine(m_options.programArguments));
    return text.toUtf8();
}

// Reads back the text timerUnitText writes, so that apply can keep installed starts when only some
// schedules are being added. Lines in another form are ignored.
QList<ScheduleWaker::CalendarEntry> ScheduleWaker::timerEntries(const QByteArray& timerText)
{
    static const QRegularExpression line(
        QStringLiteral("^OnCalendar=(Sun|Mon|Tue|Wed|Thu|Fri|Sat) \\*-\\*-\\* (\\d\\d):(\\d\\d):00$"),
        QRegularExpression::MultilineOption);
    // The order must match kDays in timerUnitText, as the position becomes the entry's weekday.
    // The pattern admits only these names, so the lookup finds one.
    static const QStringList days { QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
        QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat") };
    QList<CalendarEntry> entries;
    auto matches = line.globalMatch(QString::fromUtf8(timerText));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const CalendarEntry entry { int(days.indexOf(match.captured(1))), match.captured(2).toInt(),
            match.captured(3).toInt() };
        // The pattern takes any two digits, so a time such as 27:80 is dropped here.
        if (entry.hour < 24 && entry.minute < 60)
            entries.append(entry);
    }
    return entries;
}

void ScheduleWaker::update(const QList<SessionSchedule>& schedules)
{
    // Replaces whatever is waiting, since a full list makes an earlier request obsolete. A running
    // drain finds it on its next pass.
    m_pending = Update { calendarEntries(schedules), false };
    if (!m_running)
        drain();
}

void ScheduleWaker::add(const QList<SessionSchedule>& schedules)
{
    // A full update still waiting already holds these schedules' starts too, or will once listed.
    if (m_pending && !m_pending->keepInstalled) {
        // The union stays a full update, so it replaces the installed starts rather than joining
        // them. With Monday 09:00 waiting and Tuesday 10:00 added, the timer gets both; a start in
        // both lists is entered once.
        Update merged { calendarEntries(schedules), false };
        for (const CalendarEntry& entry : std::as_const(m_pending->entries)) {
            if (!merged.entries.contains(entry))
                merged.entries.append(entry);
        }
        std::stable_sort(merged.entries.begin(), merged.entries.end());
        m_pending = merged;
    } else {
        m_pending = Update { calendarEntries(schedules), true };
    }
    if (!m_running)
        drain();
}

void ScheduleWaker::remove()
{
    // An empty request, which apply hands to removeUnits.
    m_pending = Update {};
    if (!m_running)
        drain();
}

void ScheduleWaker::fail(ScheduleWakerError::Step step, const QString& path, const QString& reason)
{
    if (m_logError)
        m_logError(std::make_exception_ptr(ScheduleWakerError(step, path, reason)));
}

QCoro::Task<> ScheduleWaker::drain()
{
    QPointer<ScheduleWaker> self(this);
    // Set before the first suspension, so calls made meanwhile only leave their request and do not
    // start a second drain.
    m_running = true;
    while (self && m_pending) {
        Update update = std::move(*m_pending);
        // Cleared before the await, so a request arriving during apply is seen as a new one by the
        // loop.
        m_pending.reset();
        try {
            co_await apply(std::move(update));
        } catch (...) {
            if (self && m_logError)
                m_logError(std::current_exception());
        }
    }
    if (!self)
        co_return;
    m_running = false;
    // Emitted once m_running is false, so a slot that calls update starts a new drain.
    Q_EMIT settled();
}

// Takes its arguments by value because they must last across the suspension. Nothing of the object
// is used after the await, so this coroutine needs no QPointer; its callers do.
QCoro::Task<platform::ProcessResult> ScheduleWaker::systemctl(QStringList arguments)
{
    const QString program = m_options.systemctl;
    platform::AsyncProcessRunner& runner = m_runner;
    platform::ProcessResult result = co_await runner.run(program, userArguments(arguments));
    co_return result;
}

// The coroutines below build no argument lists, arrays or literals themselves: GCC 12 miscompiles
// brace-initialised temporaries inside coroutines.
QStringList ScheduleWaker::timerCommand(const char* verb, bool quiet)
{
    QStringList arguments { QString::fromLatin1(verb) };
    if (quiet)
        arguments << QStringLiteral("--quiet");
    arguments << timerUnit();
    return arguments;
}

QList<QStringList> ScheduleWaker::reloadCommands()
{
    // The order matters: systemd must reread the files before it enables the timer from them, and
    // the restart makes a running timer take up the new times. removeUnits takes the front entry
    // as its reload, so that one must stay first.
    return { { QStringLiteral("daemon-reload") }, timerCommand("enable"), timerCommand("restart") };
}

bool ScheduleWaker::writeUnits(bool known, const QByteArray& timerText, const QByteArray& serviceText)
{
    if (!QDir().mkpath(m_options.unitFolder)) {
        fail(ScheduleWakerError::Step::unitFolder, m_options.unitFolder, QStringLiteral("mkdir failed"));
        return false;
    }
    // The service comes first, so if it cannot be written the timer is left untouched.
    const std::pair<QString, QByteArray> files[]
        = { { serviceFilePath(), serviceText }, { timerFilePath(), timerText } };
    for (const auto& [path, bytes] : files) {
        // Matching files are skipped only when the timer is known to be enabled and active;
        // otherwise both are written afresh.
        if (known && fileHolds(path, bytes))
            continue;
        // QSaveFile replaces the target only on commit, so a failed write leaves the former unit
        // file whole.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            fail(ScheduleWakerError::Step::unitFile, path, file.errorString());
            return false;
        }
    }
    return true;
}

QStringList ScheduleWaker::presentSessionVariables() const
{
    QStringList present;
    for (const QString& name : std::as_const(m_options.sessionVariables)) {
        // A variable that is set but empty counts as present.
        if (qEnvironmentVariableIsSet(name.toUtf8().constData()))
            present << name;
    }
    return present;
}

QStringList ScheduleWaker::importCommand(const QByteArray& managerEnvironment) const
{
    QHash<QString, QString> values;
    for (const QByteArray& line : managerEnvironment.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        // Lines without a name before the "=" are skipped. Only the first "=" separates, so
        // "A=b=c" gives A the value "b=c".
        if (eq > 0)
            values.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    QStringList differing;
    for (const QString& name : presentSessionVariables()) {
        // A name the manager lacks compares as empty, so it is imported unless it is empty here as
        // well.
        if (values.value(name) != qEnvironmentVariable(name.toUtf8().constData()))
            differing << name;
    }
    if (differing.isEmpty())
        return {};
    return QStringList { QStringLiteral("import-environment") } + differing;
}

QCoro::Task<> ScheduleWaker::apply(Update update)
{
    QList<CalendarEntry> entries = std::move(update.entries);
    if (update.keepInstalled) {
        // Starts already in the timer file are joined to the new ones. If both are empty there is
        // nothing to do, and returning early keeps the request from being taken as a removal
        // below.
        const QList<CalendarEntry> installed = timerEntries(readFile(timerFilePath()));
        for (const CalendarEntry& entry : installed) {
            if (!entries.contains(entry))
                entries.append(entry);
        }
        std::stable_sort(entries.begin(), entries.end());
        if (entries.isEmpty())
            co_return;
    }
    if (entries.isEmpty()) {
        co_await removeUnits();
        co_return;
    }
    QPointer<ScheduleWaker> self(this);

    const QByteArray timerText = timerUnitText(entries);
    QByteArray serviceText;
    // Built before the first systemctl call, so a path that cannot be expressed leaves the
    // installed units as they are.
    try {
        serviceText = serviceUnitText();
    } catch (const platform::UnitTextError& error) {
        fail(ScheduleWakerError::Step::unitText, serviceFilePath(), QString::fromStdString(error.what()));
        co_return;
    }

    const QStringList isEnabled = timerCommand("is-enabled", true);
    const platform::ProcessResult enabled = co_await systemctl(isEnabled);
    if (!self)
        co_return;
    // Matching files alone do not show that the timer works: it must also be enabled and active. A
    // timer that is not enabled is not asked about further.
    bool known = enabled.exitStatus == 0;
    if (known) {
        const QStringList isActive = timerCommand("is-active", true);
        const platform::ProcessResult active = co_await systemctl(isActive);
        if (!self)
            co_return;
        known = active.exitStatus == 0;
    }
    // Comes before the early return below, so the manager's variables are refreshed even when the
    // units are unchanged.
    co_await importSessionEnvironment();
    if (!self)
        co_return;
    if (known && fileHolds(timerFilePath(), timerText) && fileHolds(serviceFilePath(), serviceText))
        co_return;
    if (!writeUnits(known, timerText, serviceText))
        co_return;
    // The service is never stopped: it may be this very process, started by the waker.
    const QList<QStringList> reload = reloadCommands();
    for (const QStringList& arguments : reload) {
        co_await systemctl(arguments);
        if (!self)
            co_return;
    }
}

QCoro::Task<> ScheduleWaker::removeUnits()
{
    QPointer<ScheduleWaker> self(this);
    // With neither file there, systemctl is not called at all.
    if (!QFile::exists(timerFilePath()) && !QFile::exists(serviceFilePath()))
        co_return;
    // Only the timer is stopped: the service may be this very process, started by the waker.
    const QStringList stop = timerCommand("stop");
    co_await systemctl(stop);
    if (!self)
        co_return;
    const QStringList disable = timerCommand("disable");
    co_await systemctl(disable);
    if (!self)
        co_return;
    // The files go only after the timer is stopped and disabled, while systemd can still read
    // them. The reload that follows makes it drop the deleted units.
    QFile::remove(timerFilePath());
    QFile::remove(serviceFilePath());
    const QStringList reload = reloadCommands().front();
    co_await systemctl(reload);
}

// Services inherit the user manager's environment, so the variables have to be handed to it for
// the started program to see them. If the manager's environment cannot be read, nothing is
// imported and apply carries on.
QCoro::Task<> ScheduleWaker::importSessionEnvironment()
{
    QPointer<ScheduleWaker> self(this);
    if (presentSessionVariables().isEmpty())
        co_return;
    const QStringList show = showEnvironmentCommand();
    const platform::ProcessResult shown = co_await systemctl(show);
    if (!self || shown.exitStatus != 0)
        co_return;
    const QStringList import = importCommand(shown.standardOutput);
    if (!import.isEmpty())
        co_await systemctl(import);
}

} // namespace tarnwick
