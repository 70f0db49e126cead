/*
 * Builds the confirmations so that a member is present exactly for a removal, and derives a text
 * id from the action and the ids involved.
 */
#include "TarnwickApp/Social/LockerConfirmation.h"

#include "TarnwickCore/Uuid.h"

namespace tarnwick {

LockerConfirmation LockerConfirmation::leave(QUuid lockerId, QString lockerName)
{
    return { Kind::leave, lockerId, std::move(lockerName), std::nullopt };
}

LockerConfirmation LockerConfirmation::disband(QUuid lockerId, QString lockerName)
{
    return { Kind::disband, lockerId, std::move(lockerName), std::nullopt };
}

LockerConfirmation LockerConfirmation::removeMember(QUuid lockerId, QString lockerName, LockerMember member)
{
    return { Kind::removeMember, lockerId, std::move(lockerName), std::move(member) };
}

// The locker's name is left out, so a rename keeps the id although the two values then compare
// unequal. Removing two different members of one locker gives two ids.
QString LockerConfirmation::id() const
{
    switch (kind) {
    case Kind::leave:
        return QStringLiteral("leave-") + uuidString(lockerId);
    case Kind::disband:
        return QStringLiteral("disband-") + uuidString(lockerId);
    case Kind::removeMember:
        return QStringLiteral("remove-") + uuidString(lockerId) + u'-'
            + uuidString(member ? member->id : QUuid());
    }
    return {};
}

} // namespace tarnwick
