/*
 * Defines the error for a group that fails validation. It carries only its kind, from which the
 * code, the description and equality all follow.
 */
#pragma once

#include "TarnwickCore/DetailedError.h"

namespace tarnwick {

// Why an app group could not be saved.
class AppGroupError final : public AppError
{
public:
    enum class Kind
    {
        invalid,
        nameTaken
    };

    explicit AppGroupError(Kind kind)
        : m_kind(kind)
    { }
    static AppGroupError invalid() { return AppGroupError(Kind::invalid); }
    static AppGroupError nameTaken() { return AppGroupError(Kind::nameTaken); }

    Kind kind() const { return m_kind; }

    QString typeName() const override { return QStringLiteral("AppGroupError"); }
    // The code is the enumerator's position: invalid gives 0 and nameTaken 1, so reordering Kind
    // changes the codes.
    int errorCode() const override { return int(m_kind); }
    QString description() const override;

    bool operator==(const AppGroupError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace tarnwick
