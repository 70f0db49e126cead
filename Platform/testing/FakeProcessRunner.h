#pragma once

#include <QList>
#include <functional>

#include "Platform/Processes/ProcessRunner.h"

namespace tarnwick::platform {

// Records every run; answers through `answer` (exit status 0 and no output when unset).
class FakeProcessRunner final : public ProcessRunner
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        bool operator==(const Call&) const = default;
    };

    ProcessResult run(const QString& program, const QStringList& arguments) override
    {
        calls << Call {program, arguments};
        return answer ? answer(program, arguments) : ProcessResult {0, {}};
    }

    // The argument lists of the calls, in order.
    QList<QStringList> argumentLists() const
    {
        QList<QStringList> lists;
        for (const Call& call : calls)
            lists << call.arguments;
        return lists;
    }

    std::function<ProcessResult(const QString& program, const QStringList& arguments)> answer;
    QList<Call> calls;
};

} // namespace tarnwick::platform
