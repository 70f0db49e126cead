#pragma once

#include "TarnwickCore/DetailedError.h"

#include <optional>

namespace tarnwick {

// The backend's refusals of friend operations, as the user sees them.
class FriendError final : public NewAppDetailedError
{
public:
    enum class Kind
    {
        notFound,
        isSelf,
        alreadyFriends,
        requestAlreadySent,
        tooManyPendingRequests,
        limitReached
    };

    explicit FriendError(Kind kind)
        : m_kind(kind)
    { }
    // The case of a backend error message, compared whole and with case; anything else gives nothing.
    static std::optional<FriendError> fromServerCode(const QString& code);

    Kind kind() const { return m_kind; }
    bool operator==(const FriendError& other) const { return m_kind == other.m_kind; }

    QString typeName() const override { return QStringLiteral("FriendError"); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("Friend"); }
    QString title() const override;
    QString message() const override;
    QString details() const override;
    std::optional<QString> recoverySuggestion() const override;

private:
    Kind m_kind;
};

} // namespace tarnwick
