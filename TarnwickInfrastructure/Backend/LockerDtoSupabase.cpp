/*
 * Decodes locker data from the backend and converts it to the app's social types. Summaries and
 * previews are flat and read in one go, while a full locker is decoded in stages: fromJson reads
 * its own fields and keeps members and invites as raw arrays, which toLocker later decodes one by
 * one. The split decides how far an error reaches: a bad locker field fails the locker, a bad
 * member just that member.
 */
#include "TarnwickInfrastructure/Backend/LockerDtoSupabase.h"

#include "TarnwickCore/Json.h"
#include "TarnwickInfrastructure/Backend/SupabaseRows.h"

namespace tarnwick {

LockerSummaryDtoSupabase LockerSummaryDtoSupabase::fromJson(const QJsonObject& row)
{
    const JsonReader reader(row, QStringLiteral("LockerSummaryDtoSupabase"));
    LockerSummaryDtoSupabase dto;
    dto.id = reader.uuid(QStringLiteral("id"));
    dto.name = reader.string(QStringLiteral("name"));
    dto.description = reader.string(QStringLiteral("description"));
    dto.memberCount = reader.integer<int>(QStringLiteral("member_count"));
    // Optional, unlike the member count, so that an absent count stays distinct from 0.
    dto.inviteCount = reader.optionalInteger<int>(QStringLiteral("invite_count"));
    dto.adminId = reader.uuid(QStringLiteral("admin_id"));
    dto.adminName = reader.string(QStringLiteral("admin_username"));
    dto.isSelfAdmin = reader.boolean(QStringLiteral("is_self_admin"));
    return dto;
}

LockerSummary LockerSummaryDtoSupabase::toLockerSummary() const
{
    // Filled by position, so the order must follow the target's fields; swapping name and
    // description would still compile.
    return { id, name, description, LockerAdminSummary { adminId, adminName }, memberCount, inviteCount,
        isSelfAdmin };
}

LockerPreviewDtoSupabase LockerPreviewDtoSupabase::fromJson(const QJsonObject& row)
{
    const JsonReader reader(row, QStringLiteral("LockerPreviewDtoSupabase"));
    // Braced values are evaluated left to right, so with several bad fields the first in this
    // order is the one reported.
    return { reader.uuid(QStringLiteral("id")), reader.string(QStringLiteral("name")),
        reader.string(QStringLiteral("description")), reader.integer<int>(QStringLiteral("member_count")),
        reader.string(QStringLiteral("status")) };
}

LockerInvitePreview LockerPreviewDtoSupabase::toLockerInvitePreview() const
{
    // The status stays text until here, so an unknown one does not fail the preview, unlike the
    // role of a member.
    return { id, name, description, memberCount,
        lockerInviteStatusFromString(status).value_or(LockerInvitePreview::Status::none) };
}

LockerMemberDtoSupabase LockerMemberDtoSupabase::fromJson(const QJsonObject& row)
{
    const QString model = QStringLiteral("LockerMemberDtoSupabase");
    const JsonReader outer(row, model);
    LockerMemberDtoSupabase dto;
    const QString role = outer.string(QStringLiteral("role"));
    // An unknown role fails the member; the struct's default role does not stand in for it. The
    // dereference below relies on failInvalid not returning.
    const auto parsedRole = lockerRoleFromString(role);
    if (!parsedRole)
        outer.failInvalid(QStringLiteral("role"), role);
    dto.role = *parsedRole;
    const JsonReader user(outer.objectValue(QStringLiteral("user")), model);
    dto.id = user.uuid(QStringLiteral("id"));
    dto.username = user.string(QStringLiteral("username"));
    dto.avatar = user.string(QStringLiteral("avatar"));
    // Kept raw, so an unreadable session does not cost the locker this member.
    dto.sessionHistory = user.array(QStringLiteral("session_history"));
    return dto;
}

LockerInviteDtoSupabase LockerInviteDtoSupabase::fromJson(const QJsonObject& row)
{
    const QString model = QStringLiteral("LockerInviteDtoSupabase");
    const JsonReader user(JsonReader(row, model).objectValue(QStringLiteral("user")), model);
    return { user.uuid(QStringLiteral("id")), user.string(QStringLiteral("username")),
        user.string(QStringLiteral("avatar")) };
}

LockerDtoSupabase LockerDtoSupabase::fromJson(const QJsonObject& row)
{
    const QString model = QStringLiteral("LockerDtoSupabase");
    const JsonReader reader(row, model);
    LockerDtoSupabase dto;
    dto.id = reader.uuid(QStringLiteral("id"));
    dto.name = reader.string(QStringLiteral("name"));
    dto.description = reader.string(QStringLiteral("description"));
    // The user's own membership arrives as an array of objects, of which the first is used:
    // [{"user_id": X}] gives the selfId X.
    const QJsonArray self = reader.array(QStringLiteral("self_id"));
    // Checked before the element's type, so that no membership and a malformed one give different
    // errors.
    if (self.isEmpty())
        throw AppDecodingError::missingProperty(model, QStringLiteral("selfId"));
    if (!self.first().isObject())
        reader.failInvalid(QStringLiteral("self_id"), jsonText(self.first()));
    dto.selfId = JsonReader(self.first().toObject(), model).uuid(QStringLiteral("user_id"));
    dto.members = reader.array(QStringLiteral("members"));
    dto.invites = reader.array(QStringLiteral("invites"));
    return dto;
}

Locker LockerDtoSupabase::toLocker(const SessionHistoryEntryDtoSupabase::ReportIssue& report) const
{
    Locker locker { id, name, description, {}, {}, selfId };
    // Ten members, one of them with an unknown role, give nine here and one report. Their sessions
    // are converted with the same callback.
    for (const LockerMemberDtoSupabase& member : decodeRowsLeniently<LockerMemberDtoSupabase>(
             members, QStringLiteral("LockerMemberDtoSupabase"), report))
        locker.members.push_back({ member.id, member.username, member.avatar, member.role,
            socialSessionEntries(member.sessionHistory, report) });
    // Decoded apart from the members, so a bad invite leaves the members already added untouched.
    for (const LockerInviteDtoSupabase& invite : decodeRowsLeniently<LockerInviteDtoSupabase>(
             invites, QStringLiteral("LockerInviteDtoSupabase"), report))
        locker.invites.push_back({ invite.userId, invite.username, invite.avatar });
    return locker;
}

} // namespace tarnwick
