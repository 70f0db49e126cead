/*
 * Defines the error the service throws when it turns down a change; the kind is its only data, and
 * every text and code is derived from it.
 */
#pragma once

#include "TarnwickCore/DetailedError.h"

namespace tarnwick {

// Why the time-limit service refused a change.
class TimeLimitError final : public NewAppDetailedError
{
public:
    // The order matters: errorCode() returns the position (invalid 0, groupTaken 1, notFound 2)
    // and details() uses it as an index into its table of names.
    enum class Kind
    {
        invalid,
        groupTaken,
        notFound
    };

    explicit TimeLimitError(Kind kind)
        : m_kind(kind)
    { }
    static TimeLimitError invalid() { return TimeLimitError(Kind::invalid); }
    static TimeLimitError groupTaken() { return TimeLimitError(Kind::groupTaken); }
    static TimeLimitError notFound() { return TimeLimitError(Kind::notFound); }

    Kind kind() const { return m_kind; }

    QString typeName() const override { return QStringLiteral("TimeLimitError"); }
    int errorCode() const override { return int(m_kind); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("TimeLimits"); }
    QString message() const override;
    QString details() const override;

    bool operator==(const TimeLimitError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace tarnwick
