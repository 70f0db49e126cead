/*
 * Checks the names and parameters of social analytics events against a table. Each row builds an
 * event with one of the factory functions and states the name and the parameters it has to carry;
 * one loop then compares them all. The parameters are compared as a whole, so an extra or missing
 * key fails just like a wrong value.
 */
#include "TarnwickSocial/SocialAnalyticsEvent.h"

#include <gtest/gtest.h>

using namespace tarnwick;

TEST(SocialAnalyticsEvent, NamesAndParameters)
{
    // Written in lower case here but expected in upper case and without braces below. QUuid's own
    // text form is lower case, so the event has to convert it.
    const QUuid id = QUuid::fromString(QStringLiteral("5e0f3c1a-2b4d-4e6f-8a9b-0c1d2e3f4a5b"));
    const QString idText = QStringLiteral("5E0F3C1A-2B4D-4E6F-8A9B-0C1D2E3F4A5B");
    struct Case
    {
        SocialAnalyticsEvent event;
        const char* name;
        // The complete expected set, including the fixed limits sent beside the counts. An unknown
        // count leaves its key out, while zero is a real value: lockerJoinRequested(0) carries
        // member_count 0, and with std::nullopt only max_members remains. The flag of
        // friendRequestSent becomes text, false giving "sent" and true giving "accepted".
        AnalyticsParameters parameters;
    } cases[] = {
        { SocialAnalyticsEvent::lockerCreated(id, 2, 3), "locker_created",
            { { QStringLiteral("locker_id"), idText }, { QStringLiteral("admin_of_count"), 2 },
                { QStringLiteral("lockers_count"), 3 }, { QStringLiteral("max_created"), 5 } } },
        { SocialAnalyticsEvent::lockerInviteOpened(QStringLiteral("not_found"), std::nullopt),
            "locker_invite_opened",
            { { QStringLiteral("status"), QStringLiteral("not_found") },
                { QStringLiteral("max_members"), 20 } } },
        { SocialAnalyticsEvent::lockerJoinRequested(std::nullopt), "locker_join_requested",
            { { QStringLiteral("max_members"), 20 } } },
        { SocialAnalyticsEvent::lockerJoinRequested(0), "locker_join_requested",
            { { QStringLiteral("member_count"), 0 }, { QStringLiteral("max_members"), 20 } } },
        { SocialAnalyticsEvent::lockerJoinFailed(QStringLiteral("full")), "locker_join_failed",
            { { QStringLiteral("reason"), QStringLiteral("full") } } },
        { SocialAnalyticsEvent::lockerMemberApproved(id, std::nullopt), "locker_member_approved",
            { { QStringLiteral("locker_id"), idText }, { QStringLiteral("max_members"), 20 } } },
        { SocialAnalyticsEvent::lockerMemberRemoved(id, 4), "locker_member_removed",
            { { QStringLiteral("locker_id"), idText }, { QStringLiteral("member_count"), 4 },
                { QStringLiteral("max_members"), 20 } } },
        { SocialAnalyticsEvent::lockerLeft(0), "locker_left",
            { { QStringLiteral("lockers_count"), 0 }, { QStringLiteral("max_joined"), 10 } } },
        { SocialAnalyticsEvent::lockerDeleted(2), "locker_deleted",
            { { QStringLiteral("lockers_count"), 2 }, { QStringLiteral("max_joined"), 10 } } },
        { SocialAnalyticsEvent::friendRequestSent(false, 3), "friend_request_sent",
            { { QStringLiteral("result"), QStringLiteral("sent") }, { QStringLiteral("friend_count"), 3 },
                { QStringLiteral("max_friends"), 100 } } },
        { SocialAnalyticsEvent::friendRequestSent(true, 4), "friend_request_sent",
            { { QStringLiteral("result"), QStringLiteral("accepted") }, { QStringLiteral("friend_count"), 4 },
                { QStringLiteral("max_friends"), 100 } } },
        { SocialAnalyticsEvent::friendAdded(4), "friend_added",
            { { QStringLiteral("friend_count"), 4 }, { QStringLiteral("max_friends"), 100 } } },
        { SocialAnalyticsEvent::friendRemoved(3), "friend_removed",
            { { QStringLiteral("friend_count"), 3 }, { QStringLiteral("max_friends"), 100 } } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.event.name(), QString::fromLatin1(c.name));
        // The name is added to the message because a failure inside the loop would not show which
        // row it came from.
        EXPECT_EQ(c.event.parameters(), c.parameters) << c.name;
    }
}
