/*
 * Answers questions about the signed-in user's place in a locker and about free room, and converts
 * roles and invite statuses to and from their wire texts. isSelfAdmin builds on selfMember, and
 * the status parser builds on toString.
 */
#include "TarnwickCore/Social/Locker.h"

#include "TarnwickCore/Social/LockerRules.h"

namespace tarnwick {

QString toString(LockerRole role)
{
    return role == LockerRole::admin ? QStringLiteral("Admin") : QStringLiteral("Member");
}

std::optional<LockerRole> lockerRoleFromString(const QString& raw)
{
    if (raw == u"Admin")
        return LockerRole::admin;
    if (raw == u"Member")
        return LockerRole::member;
    return std::nullopt;
}

// Returns a copy, session history included, so changing it leaves the locker as it was. Gives
// nothing when selfId is absent or no member has that id.
std::optional<LockerMember> Locker::selfMember() const
{
    if (!selfId)
        return std::nullopt;
    for (const LockerMember& member : members)
        if (member.id == *selfId)
            return member;
    return std::nullopt;
}

bool Locker::isSelfAdmin() const
{
    // A user who is not found among the members does not count as admin.
    const auto self = selfMember();
    return self && self->role == LockerRole::admin;
}

bool LockerInvitePreview::isFull() const
{
    // A count equal to the limit is already full.
    return memberCount >= LockerRules::maxMembers;
}

QString toString(LockerInvitePreview::Status status)
{
    using Status = LockerInvitePreview::Status;
    switch (status) {
    case Status::member:
        return QStringLiteral("member");
    case Status::pending:
        return QStringLiteral("pending");
    case Status::none:
        return QStringLiteral("none");
    }
    return {};
}

std::optional<LockerInvitePreview::Status> lockerInviteStatusFromString(const QString& raw)
{
    using Status = LockerInvitePreview::Status;
    for (Status status : { Status::member, Status::pending, Status::none })
        if (toString(status) == raw)
            return status;
    return std::nullopt;
}

} // namespace tarnwick
