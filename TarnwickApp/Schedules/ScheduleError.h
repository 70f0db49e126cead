#pragma once

#include "TarnwickCore/DetailedError.h"

namespace tarnwick {

// Why the schedule service refused to store a schedule.
class ScheduleError final : public NewAppDetailedError
{
public:
    enum class Kind
    {
        invalid,
        groupMissing,
        tooManyForGroup,
        tooManyActive,
        overlaps
    };

    static constexpr int maximumPerGroup = 3;
    static constexpr int maximumActive = 5;

    explicit ScheduleError(Kind kind)
        : m_kind(kind)
    { }

    Kind kind() const { return m_kind; }

    QString typeName() const override { return QStringLiteral("ScheduleError"); }
    int errorCode() const override { return int(m_kind); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("Schedules"); }
    QString message() const override;
    QString details() const override;

    bool operator==(const ScheduleError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace tarnwick
