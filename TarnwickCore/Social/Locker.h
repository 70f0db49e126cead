#pragma once

#include "TarnwickCore/Social/SocialSessionEntry.h"

#include <QHashFunctions>
#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace tarnwick {

// A member's role; the wire texts "Admin" and "Member" are case-sensitive.
enum class LockerRole
{
    admin,
    member
};

QString toString(LockerRole role);
std::optional<LockerRole> lockerRoleFromString(const QString& raw);

struct LockerMember
{
    QUuid id;
    QString username;
    QString avatar;
    LockerRole role = LockerRole::member;
    std::vector<SocialSessionEntry> sessionHistory;

    std::vector<SocialSessionEntry> visibleSessions() const
    {
        return tarnwick::visibleSessions(sessionHistory);
    }
    std::optional<SocialSessionEntry> latestSession() const
    {
        return tarnwick::latestSession(sessionHistory);
    }

    bool operator==(const LockerMember&) const = default;
};

inline size_t qHash(const LockerMember& value, size_t seed = 0)
{
    return qHashMulti(seed, value.id, value.username);
}

// A user's request to join a locker, waiting for the admin.
struct LockerInvite
{
    QUuid userId;
    QString username;
    QString avatar;

    bool operator==(const LockerInvite&) const = default;
};

// One locker as the signed-in user sees it.
struct Locker
{
    QUuid id;
    QString name;
    QString description;
    std::vector<LockerMember> members;
    std::vector<LockerInvite> invites;
    // The signed-in user's id as this locker knows it.
    std::optional<QUuid> selfId;

    std::optional<LockerMember> selfMember() const;
    bool isSelfAdmin() const;

    bool operator==(const Locker&) const = default;
};

inline size_t qHash(const Locker& value, size_t seed = 0)
{
    return qHash(value.id, seed);
}

struct LockerAdminSummary
{
    QUuid id;
    QString name;

    bool operator==(const LockerAdminSummary&) const = default;
};

// One row of the user's locker list.
struct LockerSummary
{
    QUuid id;
    QString name;
    QString description;
    LockerAdminSummary admin;
    int memberCount = 0;
    std::optional<int> inviteCount;
    bool isSelfAdmin = false;

    bool operator==(const LockerSummary&) const = default;
};

inline size_t qHash(const LockerSummary& value, size_t seed = 0)
{
    return qHashMulti(seed, QStringLiteral("locker_summary"), value.id);
}

// What a locker invite leads to, before joining.
struct LockerInvitePreview
{
    enum class Status
    {
        member,
        pending,
        none
    };

    QUuid id;
    QString name;
    QString description;
    int memberCount = 0;
    Status status = Status::none;

    // No room for another member.
    bool isFull() const;

    bool operator==(const LockerInvitePreview&) const = default;
};

QString toString(LockerInvitePreview::Status status);
std::optional<LockerInvitePreview::Status> lockerInviteStatusFromString(const QString& raw);

} // namespace tarnwick
