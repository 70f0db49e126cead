#pragma once

#include "TarnwickCore/DetailedError.h"

#include <QUuid>
#include <optional>

namespace tarnwick {

// The failures of locker operations that the user is told about.
class LockerError final : public NewAppDetailedError
{
public:
    enum class Kind
    {
        lockerNotFound,
        inviteNotFound,
        inviteSendFailed,
        inviteAlreadySent,
        alreadyAMember,
        lockerFull,
        joinedMaxLockers,
        notAdmin,
        notInLocker,
    };

    static LockerError lockerNotFound(QUuid lockerId) { return LockerError(Kind::lockerNotFound, lockerId); }
    // The cases without payload.
    static LockerError of(Kind kind) { return LockerError(kind, {}); }
    // The case of a backend procedure's error message, compared whole and with case.
    static std::optional<LockerError> fromServerCode(const QString& code);

    Kind kind() const { return m_kind; }
    const QUuid& lockerId() const { return m_lockerId; }
    bool operator==(const LockerError&) const = default;

    QString typeName() const override { return QStringLiteral("LockerError"); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("Locker"); }
    QString title() const override;
    QString message() const override;
    QString details() const override;
    std::optional<QString> recoverySuggestion() const override;

private:
    LockerError(Kind kind, QUuid lockerId)
        : m_kind(kind)
        , m_lockerId(lockerId)
    { }
    Kind m_kind;
    QUuid m_lockerId;
};

} // namespace tarnwick
