#pragma once

#include "Platform/Processes/AsyncProcessRunner.h"
#include "TarnwickApp/Schedules/ScheduleWaking.h"
#include "TarnwickCore/DetailedError.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <compare>
#include <exception>
#include <functional>
#include <optional>

namespace tarnwick {

// A step of installing the waker failed; an older installation stays in place.
class ScheduleWakerError final : public AppError
{
public:
    enum class Step
    {
        unitText = 1,
        unitFolder,
        unitFile
    };

    ScheduleWakerError(Step step, QString path, QString reason);
    Step step() const { return m_step; }
    const QString& path() const { return m_path; }

    QString typeName() const override { return QStringLiteral("ScheduleWakerError"); }
    int errorCode() const override { return int(m_step); }
    QString description() const override;

private:
    Step m_step;
    QString m_path;
    QString m_reason;
};

struct ScheduleWakerOptions
{
    // The executable the waker starts, and what tells it to start without a window.
    QString program;
    QStringList programArguments { QStringLiteral("--background") };
    // Where the user's unit files live, and systemctl.
    QString unitFolder;
    QString systemctl;
    // Session variables the service manager must pass on for the program to reach the display.
    QStringList sessionVariables { QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
        QStringLiteral("XAUTHORITY") };
};

// Opens the program in the background at the start of every switched-on schedule: a systemd user timer
// with one calendar entry per schedule and weekday starts a service that runs the program. With no
// such entry both units are removed. Unit files are rewritten (atomically) only when their bytes change
// or the manager does not know the timer. systemctl runs asynchronously, one call at a time, so the
// main thread never waits; updates are applied in the order asked, and one asked while another is
// being applied replaces any that has not started yet. Main thread.
class ScheduleWaker final : public QObject, public ScheduleWaking
{
    Q_OBJECT

public:
    using ErrorLogger = std::function<void(const std::exception_ptr&)>;

    // One start: weekday 0 = Sunday ... 6 = Saturday.
    struct CalendarEntry
    {
        int weekday = 0;
        int hour = 0;
        int minute = 0;
        auto operator<=>(const CalendarEntry&) const = default;
    };

    ScheduleWaker(platform::AsyncProcessRunner& runner, ScheduleWakerOptions options, ErrorLogger logError,
        QObject* parent = nullptr);
    ~ScheduleWaker() override;

    // This executable, the user's unit folder and the system's systemctl.
    static ScheduleWakerOptions defaultOptions();

    void update(const QList<SessionSchedule>& schedules) override;
    // Adds to the starts of the installed timer (read back from its file).
    void add(const QList<SessionSchedule>& schedules) override;
    // Removes both units. Failures are dropped.
    void remove();

    // Whether an update is being applied or waits.
    bool isBusy() const { return m_running; }

    static QString label();
    static QString timerUnit();
    static QString serviceUnit();
    QString timerFilePath() const;
    QString serviceFilePath() const;

    // The switched-on schedules' starts, one per schedule and weekday, sorted by weekday, hour and
    // minute; equal starts of two schedules are both kept.
    static QList<CalendarEntry> calendarEntries(const QList<SessionSchedule>& schedules);
    static QByteArray timerUnitText(const QList<CalendarEntry>& entries);
    // The starts of a timer unit this class wrote; lines it cannot read are left out.
    static QList<CalendarEntry> timerEntries(const QByteArray& timerText);
    // Throws platform::UnitTextError for a program path a unit file cannot hold.
    QByteArray serviceUnitText() const;

Q_SIGNALS:
    // Every asked update has been applied.
    void settled();

private:
    struct Update
    {
        QList<CalendarEntry> entries;
        // Added to the installed timer's starts rather than replacing them.
        bool keepInstalled = false;
    };

    QCoro::Task<> drain();
    QCoro::Task<> apply(Update update);
    QCoro::Task<> removeUnits();
    QCoro::Task<> importSessionEnvironment();
    QCoro::Task<platform::ProcessResult> systemctl(QStringList arguments);
    static QStringList timerCommand(const char* verb, bool quiet = false);
    static QList<QStringList> reloadCommands();
    // Writes the unit files that differ, or all when the manager does not know the timer.
    bool writeUnits(bool known, const QByteArray& timerText, const QByteArray& serviceText);
    QStringList presentSessionVariables() const;
    // The variables of this session the manager lacks or holds otherwise; empty when none.
    QStringList importCommand(const QByteArray& managerEnvironment) const;
    void fail(ScheduleWakerError::Step step, const QString& path, const QString& reason);

    platform::AsyncProcessRunner& m_runner;
    ScheduleWakerOptions m_options;
    ErrorLogger m_logError;
    // The update asked last that has not started; an empty list that keeps nothing removes the units.
    std::optional<Update> m_pending;
    bool m_running = false;
};

} // namespace tarnwick
