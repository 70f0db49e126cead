/*
 * Records each run at once, then answers it immediately or after the released signal.
 */
#include "Platform/testing/FakeAsyncProcessRunner.h"

#include <QCoroSignal>
#include <QPointer>

namespace tarnwick::platform {

QCoro::Task<ProcessResult> FakeAsyncProcessRunner::run(QString program, QStringList arguments)
{
    calls.append({ program, arguments });
    if (hold) {
        // The runner may be destroyed while the run is suspended, so this is checked before
        // touching a member.
        QPointer<FakeAsyncProcessRunner> self(this);
        ++m_waiting;
        co_await qCoro(this, &FakeAsyncProcessRunner::released);
        if (!self)
            co_return ProcessResult {};
        --m_waiting;
    }
    // Looked up after the wait, so an answer set while held is used.
    ProcessResult result = answer ? answer(program, arguments) : ProcessResult { 0, {} };
    co_return result;
}

QList<QStringList> FakeAsyncProcessRunner::userCalls() const
{
    QList<QStringList> lists;
    for (const Call& call : calls) {
        QStringList arguments = call.arguments;
        if (arguments.value(0) == QStringLiteral("--user"))
            arguments.removeFirst();
        lists.append(arguments);
    }
    return lists;
}

} // namespace tarnwick::platform
