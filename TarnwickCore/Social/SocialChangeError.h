#pragma once

#include "TarnwickCore/DetailedError.h"

#include <QString>
#include <exception>

namespace tarnwick {

// A change of friends or lockers that the backend did not make (or made only in part). The backend's
// row rules refuse a write by changing no row, which would otherwise look like success.
class SocialChangeError final : public NewAppDetailedError
{
public:
    enum class Kind
    {
        // No row was changed: the user may not make this change, or the row is gone.
        refused,
        // The user became a member, but the join request could not be cleared.
        approvalIncomplete,
    };

    // `operation` names what was tried ("update lockers"); developer text only.
    static SocialChangeError refused(QString operation)
    {
        return SocialChangeError(Kind::refused, std::move(operation), nullptr);
    }
    static SocialChangeError approvalIncomplete(std::exception_ptr cause)
    {
        return SocialChangeError(
            Kind::approvalIncomplete, QStringLiteral("approve join request"), std::move(cause));
    }

    Kind kind() const { return m_kind; }
    const QString& operation() const { return m_operation; }
    const std::exception_ptr& underlyingError() const { return m_cause; }

    QString typeName() const override { return QStringLiteral("SocialChangeError"); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("Social"); }
    QString title() const override;
    QString message() const override;
    QString details() const override;
    std::optional<QString> recoverySuggestion() const override;

private:
    SocialChangeError(Kind kind, QString operation, std::exception_ptr cause)
        : m_kind(kind)
        , m_operation(std::move(operation))
        , m_cause(std::move(cause))
    { }
    Kind m_kind;
    QString m_operation;
    std::exception_ptr m_cause;
};

} // namespace tarnwick
