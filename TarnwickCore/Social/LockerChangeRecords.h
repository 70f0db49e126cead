#pragma once

#include "TarnwickCore/Social/Locker.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

// The arguments of locker changes; each writes itself as the JSON object the backend receives.

struct CreateLockerDto
{
    QString name;
    QString description;

    QJsonObject toJson() const;
    bool operator==(const CreateLockerDto&) const = default;
};

// The locker id selects the row and is never written.
struct UpdateLockerDto
{
    QUuid lockerId;
    std::optional<QString> name;
    std::optional<QString> description;

    QJsonObject toJson() const;
    bool operator==(const UpdateLockerDto&) const = default;
};

struct ModifyLockerInviteDto
{
    QUuid lockerId;
    QUuid userId;

    static ModifyLockerInviteDto from(const Locker& locker, const LockerInvite& invite)
    {
        return { locker.id, invite.userId };
    }
    QJsonObject toJson() const;
    bool operator==(const ModifyLockerInviteDto&) const = default;
};

struct KickLockerMemberDto
{
    QUuid lockerId;
    QUuid memberId;

    QJsonObject toJson() const;
    bool operator==(const KickLockerMemberDto&) const = default;
};

struct DeleteLockerDto
{
    QUuid lockerId;

    QJsonObject toJson() const;
    bool operator==(const DeleteLockerDto&) const = default;
};

} // namespace tarnwick
