/*
 * Builds the JSON objects for creating, changing and deleting lockers and for their invites and
 * members. Ids are written as text through uuidString.
 */
#include "TarnwickCore/Social/LockerChangeRecords.h"

#include "TarnwickCore/Uuid.h"

namespace tarnwick {

QJsonObject CreateLockerDto::toJson() const
{
    return { { QStringLiteral("name"), name }, { QStringLiteral("description"), description } };
}

QJsonObject UpdateLockerDto::toJson() const
{
    QJsonObject object;
    // Only fields that are set get a key, so an absent key differs from an empty text: a
    // description set to "" is still written, and with neither field set the object is empty.
    if (name)
        object.insert(QStringLiteral("name"), *name);
    if (description)
        object.insert(QStringLiteral("description"), *description);
    return object;
}

QJsonObject ModifyLockerInviteDto::toJson() const
{
    return { { QStringLiteral("locker_id"), uuidString(lockerId) },
        { QStringLiteral("user_id"), uuidString(userId) } };
}

QJsonObject KickLockerMemberDto::toJson() const
{
    return { { QStringLiteral("locker_id"), uuidString(lockerId) },
        { QStringLiteral("member_id"), uuidString(memberId) } };
}

QJsonObject DeleteLockerDto::toJson() const
{
    return { { QStringLiteral("locker_id"), uuidString(lockerId) } };
}

} // namespace tarnwick
