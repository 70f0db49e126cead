#pragma once

#include "TarnwickCore/Social/Locker.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

// One of the irreversible locker actions the user confirms first: leaving a locker, disbanding it (its
// admin deletes it for everybody) or removing a member.
struct LockerConfirmation
{
    enum class Kind
    {
        leave,
        disband,
        removeMember
    };

    Kind kind = Kind::leave;
    QUuid lockerId;
    // For the popup's title.
    QString lockerName;
    // Set for removeMember.
    std::optional<LockerMember> member;

    static LockerConfirmation leave(QUuid lockerId, QString lockerName);
    static LockerConfirmation disband(QUuid lockerId, QString lockerName);
    static LockerConfirmation removeMember(QUuid lockerId, QString lockerName, LockerMember member);

    // "leave-<locker>", "disband-<locker>" or "remove-<locker>-<member>", ids in upper case.
    QString id() const;

    bool operator==(const LockerConfirmation&) const = default;
};

} // namespace tarnwick
