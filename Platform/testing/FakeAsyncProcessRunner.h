#pragma once

#include "Platform/Processes/AsyncProcessRunner.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

namespace tarnwick::platform {

// Answers each run through `answer` (status 0 and no output when unset). With `hold` set, a run waits
// until `releaseOne` lets it answer, as a slow service manager would. Main thread only.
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

    QCoro::Task<ProcessResult> run(QString program, QStringList arguments) override;

    // Lets the held runs answer, once the event loop runs.
    void releaseOne() { Q_EMIT released(); }
    int waiting() const { return m_waiting; }

    // The argument lists of the calls, in order, without a leading "--user".
    QList<QStringList> userCalls() const;

    std::function<ProcessResult(const QString& program, const QStringList& arguments)> answer;
    bool hold = false;
    QList<Call> calls;

Q_SIGNALS:
    void released();

private:
    int m_waiting = 0;
};

} // namespace tarnwick::platform
