/*
 * Turns backend rows about friends, requests and invites into the app's social types in two steps:
 * fromJson reads and checks the fields, then a conversion method builds the type callers use.
 * Friend and request rows hold the profile in a nested object, while an invite preview is flat.
 */
#include "TarnwickInfrastructure/Backend/FriendDtoSupabase.h"

#include "TarnwickCore/Json.h"

namespace tarnwick {

FriendDtoSupabase FriendDtoSupabase::fromJson(const QJsonObject& row)
{
    const QString model = QStringLiteral("FriendDtoSupabase");
    const JsonReader outer(row, model);
    const JsonReader reader(outer.objectValue(QStringLiteral("friend")), model);
    FriendDtoSupabase dto;
    dto.id = reader.uuid(QStringLiteral("id"));
    dto.username = reader.string(QStringLiteral("username"));
    dto.avatar = reader.string(QStringLiteral("avatar"));
    // The sessions stay raw until toFriend, so an unreadable one does not fail the friend's
    // profile here.
    dto.sessionHistory = reader.array(QStringLiteral("session_history"));
    return dto;
}

Friend FriendDtoSupabase::toFriend(const SessionHistoryEntryDtoSupabase::ReportIssue& report) const
{
    return { id, username, avatar, socialSessionEntries(sessionHistory, report) };
}

FriendRequestDtoSupabase FriendRequestDtoSupabase::fromJson(const QJsonObject& row)
{
    const QString model = QStringLiteral("FriendRequestDtoSupabase");
    // The outer reader serves just to reach the nested profile; both carry the same model name.
    const JsonReader reader(JsonReader(row, model).objectValue(QStringLiteral("sender")), model);
    return { reader.uuid(QStringLiteral("id")), reader.string(QStringLiteral("username")),
        reader.string(QStringLiteral("avatar")) };
}

FriendInvitePreviewDtoSupabase FriendInvitePreviewDtoSupabase::fromJson(const QJsonObject& row)
{
    const JsonReader reader(row, QStringLiteral("FriendInvitePreviewDtoSupabase"));
    FriendInvitePreviewDtoSupabase dto;
    dto.id = reader.uuid(QStringLiteral("id"));
    dto.username = reader.string(QStringLiteral("username"));
    dto.avatar = reader.string(QStringLiteral("avatar"));
    const QString status = reader.string(QStringLiteral("status"));
    // The dereference below relies on failInvalid not returning for an unknown status.
    const auto parsed = friendInviteStatusFromString(status);
    if (!parsed)
        reader.failInvalid(QStringLiteral("status"), status);
    dto.status = *parsed;
    return dto;
}

} // namespace tarnwick
