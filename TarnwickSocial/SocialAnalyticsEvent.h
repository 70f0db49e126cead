/*
 * Describes one friend or locker event as a kind plus a small set of fields shared by the kinds.
 * Events are made through the static factories, as the constructor is private, so a kind is paired
 * with the fields it needs. A tracker then reads name() and parameters(), which interpret the
 * fields by kind.
 */
#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"

#include <QUuid>
#include <optional>

namespace tarnwick {

// The analytics events of friends and lockers.
class SocialAnalyticsEvent final : public AnalyticsEventRepresentable
{
public:
    // A new kind needs a factory and a case in both name() and parameters(); without them it
    // yields an empty name and no parameters.
    enum class Kind
    {
        lockerCreated,
        lockerInviteOpened,
        lockerJoinRequested,
        lockerJoinFailed,
        lockerMemberApproved,
        lockerMemberRemoved,
        lockerLeft,
        lockerDeleted,
        friendRequestSent,
        friendAdded,
        friendRemoved,
    };

    static SocialAnalyticsEvent lockerCreated(QUuid lockerId, int adminOfCount, int joinedCount);
    static SocialAnalyticsEvent lockerInviteOpened(QString status, std::optional<int> memberCount);
    static SocialAnalyticsEvent lockerJoinRequested(std::optional<int> memberCount);
    static SocialAnalyticsEvent lockerJoinFailed(QString reason);
    static SocialAnalyticsEvent lockerMemberApproved(QUuid lockerId, std::optional<int> memberCount);
    static SocialAnalyticsEvent lockerMemberRemoved(QUuid lockerId, std::optional<int> memberCount);
    static SocialAnalyticsEvent lockerLeft(int joinedCount);
    static SocialAnalyticsEvent lockerDeleted(int joinedCount);
    static SocialAnalyticsEvent friendRequestSent(bool becameFriends, int friendCount);
    static SocialAnalyticsEvent friendAdded(int friendCount);
    static SocialAnalyticsEvent friendRemoved(int friendCount);

    Kind kind() const { return m_kind; }
    QString name() const override;
    AnalyticsParameters parameters() const override;

private:
    explicit SocialAnalyticsEvent(Kind kind)
        : m_kind(kind)
    { }
    Kind m_kind;
    QUuid m_lockerId;
    QString m_text;
    // Stays empty for kinds without a count, and for member counts the caller does not know.
    std::optional<int> m_count;
    int m_secondCount = 0;
    bool m_flag = false;
};

} // namespace tarnwick
