#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <exception>
#include <functional>

#include "Tarnwick_Mac/Schedules/AsyncProcessRunner.h"
#include "Tarnwick_Mac/Schedules/ScheduleRepository.h"
#include "Tarnwick_Mac/Schedules/ScheduleWaking.h"

namespace tarnwick::fakes {

// A schedule store in memory that can be told to fail.
class FakeScheduleRepository final : public ScheduleRepository
{
public:
    QList<SessionSchedule> fetchAll() override;
    void save(const SessionSchedule& schedule) override;
    void remove(const QUuid& id) override;

    QList<SessionSchedule> schedules; // in the order first saved
    int saveCount = 0;
    std::exception_ptr fetchFailure;
    std::exception_ptr saveFailure;
    std::exception_ptr removeFailure;
};

// Records every list handed to the waker.
class FakeScheduleWaking final : public ScheduleWaking
{
public:
    void update(const QList<SessionSchedule>& schedules) override { updates.append(schedules); }

    QList<QList<SessionSchedule>> updates;
};

// Answers each run through `answer` (status 0 and no output when unset). With `hold` set, a run waits
// until `releaseOne` lets it answer, as a slow service manager would.
class FakeAsyncProcessRunner final : public QObject, public AsyncProcessRunner
{
    Q_OBJECT

public:
    struct Call
    {
        QString program;
        QStringList arguments;
        bool operator==(const Call&) const = default;
    };

    QCoro::Task<platform::ProcessResult> run(QString program, QStringList arguments) override;

    // Lets the held run answer, once the event loop runs (the waker runs one at a time).
    void releaseOne() { Q_EMIT released(); }
    int waiting() const { return m_waiting; }

    // The argument lists of the calls, in order, without the leading "--user".
    QList<QStringList> userCalls() const;

    std::function<platform::ProcessResult(const QString& program, const QStringList& arguments)> answer;
    bool hold = false;
    QList<Call> calls;

Q_SIGNALS:
    void released();

private:
    int m_waiting = 0;
};

} // namespace tarnwick::fakes
