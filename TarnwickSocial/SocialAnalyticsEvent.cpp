/*
 * Builds each social analytics event through a static factory and turns it into a name and
 * parameters for tracking. A factory picks the kind and fills some of the shared fields; name()
 * and parameters() later switch on that kind to read them back. The same field carries different
 * things: m_count is an admin count, a member count, a lockers count or a friend count, depending
 * on the kind. A factory and its case in parameters() therefore have to change together.
 */
#include "TarnwickSocial/SocialAnalyticsEvent.h"

#include "TarnwickCore/Social/FriendRules.h"
#include "TarnwickCore/Social/LockerRules.h"
#include "TarnwickCore/Uuid.h"

namespace tarnwick {

// The one event with two counts. The order matters, as both are plain ints: the first goes out as
// admin_of_count, the second as lockers_count.
SocialAnalyticsEvent SocialAnalyticsEvent::lockerCreated(QUuid lockerId, int adminOfCount, int joinedCount)
{
    SocialAnalyticsEvent event(Kind::lockerCreated);
    event.m_lockerId = lockerId;
    event.m_count = adminOfCount;
    event.m_secondCount = joinedCount;
    return event;
}

SocialAnalyticsEvent SocialAnalyticsEvent::lockerInviteOpened(QString status, std::optional<int> memberCount)
{
    // An empty memberCount is kept empty here, so parameters() can tell an unknown count from
    // zero.
    SocialAnalyticsEvent event(Kind::lockerInviteOpened);
    event.m_text = std::move(status);
    event.m_count = memberCount;
    return event;
}

SocialAnalyticsEvent SocialAnalyticsEvent::lockerJoinRequested(std::optional<int> memberCount)
{
    SocialAnalyticsEvent event(Kind::lockerJoinRequested);
    event.m_count = memberCount;
    return event;
}

SocialAnalyticsEvent SocialAnalyticsEvent::lockerJoinFailed(QString reason)
{
    SocialAnalyticsEvent event(Kind::lockerJoinFailed);
    event.m_text = std::move(reason);
    return event;
}

SocialAnalyticsEvent SocialAnalyticsEvent::lockerMemberApproved(
    QUuid lockerId, std::optional<int> memberCount)
{
    SocialAnalyticsEvent event(Kind::lockerMemberApproved);
    event.m_lockerId = lockerId;
    event.m_count = memberCount;
    return event;
}

SocialAnalyticsEvent SocialAnalyticsEvent::lockerMemberRemoved(QUuid lockerId, std::optional<int> memberCount)
{
    // Both member events carry the same fields, so this one is built as an approval and then given
    // its own kind. A field added to lockerMemberApproved() turns up here too.
    SocialAnalyticsEvent event = lockerMemberApproved(lockerId, memberCount);
    event.m_kind = Kind::lockerMemberRemoved;
    return event;
}

SocialAnalyticsEvent SocialAnalyticsEvent::lockerLeft(int joinedCount)
{
    SocialAnalyticsEvent event(Kind::lockerLeft);
    event.m_count = joinedCount;
    return event;
}

SocialAnalyticsEvent SocialAnalyticsEvent::lockerDeleted(int joinedCount)
{
    SocialAnalyticsEvent event(Kind::lockerDeleted);
    event.m_count = joinedCount;
    return event;
}

SocialAnalyticsEvent SocialAnalyticsEvent::friendRequestSent(bool becameFriends, int friendCount)
{
    SocialAnalyticsEvent event(Kind::friendRequestSent);
    // The flag is sent as text: true becomes "accepted", false becomes "sent".
    event.m_flag = becameFriends;
    event.m_count = friendCount;
    return event;
}

SocialAnalyticsEvent SocialAnalyticsEvent::friendAdded(int friendCount)
{
    SocialAnalyticsEvent event(Kind::friendAdded);
    event.m_count = friendCount;
    return event;
}

SocialAnalyticsEvent SocialAnalyticsEvent::friendRemoved(int friendCount)
{
    SocialAnalyticsEvent event(Kind::friendRemoved);
    event.m_count = friendCount;
    return event;
}

QString SocialAnalyticsEvent::name() const
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new kind without a name. The empty string after the switch is reached just for a value
    // outside the enum.
    switch (m_kind) {
    case Kind::lockerCreated:
        return QStringLiteral("locker_created");
    case Kind::lockerInviteOpened:
        return QStringLiteral("locker_invite_opened");
    case Kind::lockerJoinRequested:
        return QStringLiteral("locker_join_requested");
    case Kind::lockerJoinFailed:
        return QStringLiteral("locker_join_failed");
    case Kind::lockerMemberApproved:
        return QStringLiteral("locker_member_approved");
    case Kind::lockerMemberRemoved:
        return QStringLiteral("locker_member_removed");
    case Kind::lockerLeft:
        return QStringLiteral("locker_left");
    case Kind::lockerDeleted:
        return QStringLiteral("locker_deleted");
    case Kind::friendRequestSent:
        return QStringLiteral("friend_request_sent");
    case Kind::friendAdded:
        return QStringLiteral("friend_added");
    case Kind::friendRemoved:
        return QStringLiteral("friend_removed");
    }
    return {};
}

// Counts are treated in two ways. Member counts may be unknown and go through
// optionalAnalyticsValue() and compactAnalyticsParameters() instead of being turned into 0. The
// other counts come from factories that take a plain int, so m_count is set and value_or(0) just
// unwraps it.
AnalyticsParameters SocialAnalyticsEvent::parameters() const
{
    const QString lockerId = QStringLiteral("locker_id");
    const QString memberCount = QStringLiteral("member_count");
    const QString maxMembers = QStringLiteral("max_members");
    const QString lockersCount = QStringLiteral("lockers_count");
    const QString friendCount = QStringLiteral("friend_count");
    const QString maxFriends = QStringLiteral("max_friends");
    switch (m_kind) {
    case Kind::lockerCreated:
        // For example, lockerCreated(id, 2, 5) gives admin_of_count 2 and lockers_count 5, next to
        // the limit on created lockers.
        return { { lockerId, uuidString(m_lockerId) },
            { QStringLiteral("admin_of_count"), m_count.value_or(0) }, { lockersCount, m_secondCount },
            { QStringLiteral("max_created"), LockerRules::maxCreatedLockers } };
    case Kind::lockerInviteOpened:
        return compactAnalyticsParameters({ { QStringLiteral("status"), AnalyticsValue(m_text) },
            { memberCount, optionalAnalyticsValue(m_count) },
            { maxMembers, AnalyticsValue(LockerRules::maxMembers) } });
    case Kind::lockerJoinRequested:
        return compactAnalyticsParameters({ { memberCount, optionalAnalyticsValue(m_count) },
            { maxMembers, AnalyticsValue(LockerRules::maxMembers) } });
    case Kind::lockerJoinFailed:
        return { { QStringLiteral("reason"), m_text } };
    case Kind::lockerMemberApproved:
    case Kind::lockerMemberRemoved:
        return compactAnalyticsParameters({ { lockerId, AnalyticsValue(uuidString(m_lockerId)) },
            { memberCount, optionalAnalyticsValue(m_count) },
            { maxMembers, AnalyticsValue(LockerRules::maxMembers) } });
    case Kind::lockerLeft:
    case Kind::lockerDeleted:
        // Here lockers_count is read from m_count, while lockerCreated takes it from
        // m_secondCount.
        return { { lockersCount, m_count.value_or(0) },
            { QStringLiteral("max_joined"), LockerRules::maxJoinedLockers } };
    case Kind::friendRequestSent:
        // For example, friendRequestSent(true, 3) gives result "accepted" and friend_count 3.
        return { { QStringLiteral("result"), m_flag ? QStringLiteral("accepted") : QStringLiteral("sent") },
            { friendCount, m_count.value_or(0) }, { maxFriends, FriendRules::maxFriends } };
    case Kind::friendAdded:
    case Kind::friendRemoved:
        return { { friendCount, m_count.value_or(0) }, { maxFriends, FriendRules::maxFriends } };
    }
    return {};
}

} // namespace tarnwick
