#pragma once

#include "TarnwickCore/Social/Locker.h"
#include "TarnwickInfrastructure/Backend/SessionHistoryEntryDtoSupabase.h"

#include <QJsonArray>
#include <QJsonObject>
#include <vector>

namespace tarnwick {

// One row of the view "locker_summary".
struct LockerSummaryDtoSupabase
{
    QUuid id;
    QString name;
    QString description;
    int memberCount = 0;
    std::optional<int> inviteCount;
    QUuid adminId;
    QString adminName;
    bool isSelfAdmin = false;

    static LockerSummaryDtoSupabase fromJson(const QJsonObject& row);
    LockerSummary toLockerSummary() const;
};

// One row of the "preview_locker_invite" reply; any status text is accepted here.
struct LockerPreviewDtoSupabase
{
    QUuid id;
    QString name;
    QString description;
    int memberCount = 0;
    QString status;

    static LockerPreviewDtoSupabase fromJson(const QJsonObject& row);
    // An unknown status counts as "none".
    LockerInvitePreview toLockerInvitePreview() const;
};

// One "members" element: the role, and the member's profile under "user".
struct LockerMemberDtoSupabase
{
    QUuid id;
    QString username;
    QString avatar;
    LockerRole role = LockerRole::member;
    QJsonArray sessionHistory;

    static LockerMemberDtoSupabase fromJson(const QJsonObject& row);
};

// One "invites" element: the requesting profile under "user".
struct LockerInviteDtoSupabase
{
    QUuid userId;
    QString username;
    QString avatar;

    static LockerInviteDtoSupabase fromJson(const QJsonObject& row);
};

// One "lockers" row with its members, pending requests and the user's own membership ("self_id").
struct LockerDtoSupabase
{
    QUuid id;
    QString name;
    QString description;
    QJsonArray members;
    QJsonArray invites;
    QUuid selfId;

    // An empty "self_id" fails with missingProperty "selfId".
    static LockerDtoSupabase fromJson(const QJsonObject& row);
    // Members, requests and sessions that do not decode are left out and reported; the locker stays.
    Locker toLocker(const SessionHistoryEntryDtoSupabase::ReportIssue& report) const;
};

} // namespace tarnwick
