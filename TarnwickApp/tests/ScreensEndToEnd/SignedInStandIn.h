#pragma once

#include "BackendClient/testing/BackendStandIn.h"
#include "TarnwickCore/Uuid.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace tarnwick::test {

// The requests a signed-in program makes of the backend stand-in, in the shapes its repositories send
// them, so that each end-to-end flow says only what the backend holds and answers. Each expect... adds
// the request in its place in the stand-in's order and leaves the answer to the caller.
class SignedInStandIn
{
public:
    using Expectation = backend::testing::Expectation;

    SignedInStandIn(backend::testing::BackendStandIn& standIn, QUuid userId)
        : m_standIn(standIn)
        , m_userId(userId)
        , m_user(uuidString(userId))
    { }

    // A profile row as the backend embeds it: id, username and avatar.
    static QJsonObject profile(const QUuid& id, const QString& name)
    {
        return { { QStringLiteral("id"), uuidString(id) }, { QStringLiteral("username"), name },
            { QStringLiteral("avatar"), QString() } };
    }

    // The password grant; answer it with passwordGrantReply().
    Expectation& expectPasswordGrant()
    {
        return m_standIn.expect("POST", QStringLiteral("/auth/v1/token"))
            .query({ { QStringLiteral("grant_type"), QStringLiteral("password") } });
    }
    QJsonObject passwordGrantReply() const
    {
        return backend::testing::sessionReply(m_userId, QStringLiteral("access-1"),
            QStringLiteral("refresh-1"), QDateTime::currentDateTimeUtc().addSecs(3600));
    }
    // The account's own profile.
    Expectation& expectProfile()
    {
        return m_standIn.expect("GET", QStringLiteral("/rest/v1/profiles"))
            .query({ { QStringLiteral("id"), QStringLiteral("eq.") + m_user },
                { QStringLiteral("select"), QStringLiteral("*") } });
    }
    // The account's sign-in methods.
    Expectation& expectUser() { return m_standIn.expect("GET", QStringLiteral("/auth/v1/user")); }

    // The friends with their latest sessions.
    Expectation& expectFriends()
    {
        return m_standIn.expect("GET", QStringLiteral("/rest/v1/friendships"))
            .query({ { QStringLiteral("select"),
                         QStringLiteral(
                             "friend:profiles!friendships_friend_id_fkey(id,username,avatar,"
                             "session_history:session_history!session_history_user_id_fkey(start_time,"
                             "end_time,goal_minutes,item_category_id,activity_category_id,session_type,"
                             "key_app_count,key_block_type))") },
                { QStringLiteral("user_id"), QStringLiteral("eq.") + m_user },
                { QStringLiteral("friend.session_history.order"),
                    QStringLiteral("start_time.desc.nullslast") },
                { QStringLiteral("friend.session_history.limit"), QStringLiteral("5") } });
    }
    // The friend requests sent to the user.
    Expectation& expectFriendRequests()
    {
        return m_standIn.expect("GET", QStringLiteral("/rest/v1/friend_requests"))
            .query(
                { { QStringLiteral("select"),
                      QStringLiteral("sender:profiles!friend_requests_sender_id_fkey(id,username,avatar)") },
                    { QStringLiteral("recipient_id"), QStringLiteral("eq.") + m_user },
                    { QStringLiteral("order"), QStringLiteral("created_at.desc.nullslast") } });
    }
    // The lockers the user belongs to, with members and join requests.
    Expectation& expectLockers()
    {
        return m_standIn.expect("GET", QStringLiteral("/rest/v1/lockers"))
            .query({ { QStringLiteral("select"),
                         QStringLiteral(
                             "id,name,description,created_at,members:locker_members(user_id,role,"
                             "user:profiles(id,username,avatar,"
                             "session_history:session_history!session_history_user_id_fkey(start_time,"
                             "end_time,goal_minutes,item_category_id,activity_category_id,session_type,"
                             "key_app_count,key_block_type))),"
                             "invites:locker_invites(user:profiles(id,username,avatar)),"
                             "self_id:locker_members!inner(user_id),"
                             "user_membership:locker_members!inner(user_id)") },
                { QStringLiteral("self_id.user_id"), QStringLiteral("eq.") + m_user },
                { QStringLiteral("user_membership.user_id"), QStringLiteral("eq.") + m_user },
                { QStringLiteral("members.user.session_history.order"),
                    QStringLiteral("start_time.desc.nullslast") },
                { QStringLiteral("members.user.session_history.limit"), QStringLiteral("5") } });
    }
    // The summaries of those lockers.
    Expectation& expectLockerSummaries()
    {
        return m_standIn.expect("GET", QStringLiteral("/rest/v1/locker_summary"))
            .query({ { QStringLiteral("select"), QStringLiteral("*") } });
    }

    // What the signed-in start-up loads after the account, in its order.
    void expectSocialLoad(const QJsonArray& friends = {}, const QJsonArray& requests = {},
        const QJsonArray& lockers = {}, const QJsonArray& summaries = {})
    {
        expectFriends().respond(200, friends);
        expectFriendRequests().respond(200, requests);
        expectLockers().respond(200, lockers);
        expectLockerSummaries().respond(200, summaries);
    }

private:
    backend::testing::BackendStandIn& m_standIn;
    QUuid m_userId;
    QString m_user;
};

} // namespace tarnwick::test
