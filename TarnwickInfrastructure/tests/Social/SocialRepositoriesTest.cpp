/*
 * Checks the friend and locker repositories against a fake backend that is told beforehand which
 * requests to expect and how to answer. A test queues expectations, runs the repository calls in
 * the same order and compares results, error ids and reports; the first test instead feeds rows
 * straight to the row parsers. Two kinds of trouble are kept apart: a damaged row in a list is
 * dropped and reported through a callback, while a failed or refused call ends in an error. Calls
 * that filter by the current user need signIn() first.
 */
#include "BackendClient/BackendErrors.h"
#include "BackendClient/testing/BackendStandIn.h"
#include "TarnwickAuth/AuthError.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Social/FriendError.h"
#include "TarnwickCore/Social/LockerError.h"
#include "TarnwickCore/Social/SocialChangeError.h"
#include "TarnwickInfrastructure/Backend/FriendRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/LockerDtoSupabase.h"
#include "TarnwickInfrastructure/Backend/LockerRepositorySupabase.h"
#include "TestSupport/TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarnwick;
using tarnwick::backend::testing::BackendStandIn;
using tarnwick::test::failureOf;
using tarnwick::test::run;

namespace {

// Each id comes as a QUuid and as upper-case text. Requests must carry the upper-case form, while
// QUuid::toString gives lower case in many of the rows below, so reading has to accept both.
const QUuid userId = QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159"));
const QString userText = QStringLiteral("FF1C64D3-31B1-47A9-9A5A-AE5012A54159");
const QUuid otherId = QUuid::fromString(QStringLiteral("0a6b1b54-6f0e-4d7c-9a51-1c3f0e2d4b77"));
const QString otherText = QStringLiteral("0A6B1B54-6F0E-4D7C-9A51-1C3F0E2D4B77");
const QUuid lockerId = QUuid::fromString(QStringLiteral("5e0f3c1a-2b4d-4e6f-8a9b-0c1d2e3f4a5b"));
const QString lockerText = QStringLiteral("5E0F3C1A-2B4D-4E6F-8A9B-0C1D2E3F4A5B");

// Must match the request character for character. In PostgREST the part before the colon renames
// the embedded table and the part after '!' names the foreign key to follow, which settles the
// choice when several lead to the same table.
const QString friendsSelect = QStringLiteral("friend:profiles!friendships_friend_id_fkey(id,username,avatar,"
                                             "session_history:session_history!session_history_user_id_fkey("
                                             "start_time,end_time,goal_minutes,item_category_id,activity_"
                                             "category_id,session_type,key_app_count,key_block_type))");
// The !inner joins drop lockers without a matching member row. Filtering self_id and
// user_membership by the user therefore limits the result to the user's own lockers, while the
// separate members list is left unfiltered and still holds everyone.
const QString lockersSelect = QStringLiteral(
    "id,name,description,created_at,members:locker_members(user_id,role,user:profiles(id,username,avatar,"
    "session_history:"
    "session_history!session_history_user_id_fkey(start_time,end_time,goal_minutes,item_category_id,activity_"
    "category_id,"
    "session_type,key_app_count,key_block_type))),invites:locker_invites(user:profiles(id,username,avatar)),"
    "self_id:locker_members!inner(user_id),user_membership:locker_members!inner(user_id)");
// The form for a single locker: its members carry no user_id of their own and there is no
// user_membership join, so it is not interchangeable with the list form.
const QString lockerSelect = QStringLiteral(
    "id,name,description,created_at,members:locker_members(role,user:profiles(id,username,avatar,session_"
    "history:"
    "session_history!session_history_user_id_fkey(start_time,end_time,goal_minutes,item_category_id,activity_"
    "category_id,"
    "session_type,key_app_count,key_block_type))),invites:locker_invites(user:profiles(id,username,avatar)),"
    "self_id:locker_members!inner(user_id)");

// Turns a failure into text that can be compared. A raw backend error gets the prefix "postgrest:"
// and its message, so a test can tell it from an error the repository has mapped to an id of its
// own. A call that succeeded gives "no error".
QString idOf(const std::exception_ptr& error)
{
    // Has to come first, because rethrowing a null exception pointer is undefined.
    if (!error)
        return QStringLiteral("no error");
    try {
        std::rethrow_exception(error);
    } catch (const backend::PostgrestError& postgrest) {
        return QStringLiteral("postgrest:") + postgrest.message();
    } catch (...) { }
    // Reached by any other exception type: the empty handler above only ends the rethrow, and the
    // id is read from the original pointer.
    return asAppDetailedError(error)->id();
}

// The defaults describe a running session: a null end time reads as active, and item 1 is a known
// category. Tests pass another type, item or end time to get a finished or a damaged row.
QJsonObject session(const QString& type, qint64 item = 1, QJsonValue end = QJsonValue::Null)
{
    return { { QStringLiteral("start_time"), QStringLiteral("2027-01-15T10:00:00+00:00") },
        { QStringLiteral("end_time"), end }, { QStringLiteral("goal_minutes"), 30 },
        { QStringLiteral("item_category_id"), item },
        { QStringLiteral("activity_category_id"), QJsonValue::Null },
        { QStringLiteral("session_type"), type }, { QStringLiteral("key_app_count"), 3 },
        { QStringLiteral("key_block_type"), QStringLiteral("block") } };
}

// The avatar path is built from the name, so "cy" gives "avatars/cy.png", which a later test
// expects in full.
QJsonObject profile(const QUuid& id, const QString& name, QJsonArray sessions = {})
{
    return { { QStringLiteral("id"), id.toString(QUuid::WithoutBraces) },
        { QStringLiteral("username"), name },
        { QStringLiteral("avatar"), QString(QStringLiteral("avatars/") + name + QStringLiteral(".png")) },
        { QStringLiteral("session_history"), sessions } };
}

struct Harness
{
    // The order of the members matters: the client is made from standIn, and both repositories
    // take the client and write to reports through their callbacks. The callbacks capture this, so
    // a Harness has to stay where it was built.
    BackendStandIn standIn;
    std::shared_ptr<backend::BackendClient> client = standIn.makeClient();
    // Shared by both repositories. An entry is the error id, a space and the details, so a failing
    // count can print what was reported.
    QStringList reports;
    FriendRepositorySupabase friends { client, [this](std::exception_ptr error) {
                                          reports
                                              << idOf(error) + u' ' + asAppDetailedError(error)->details();
                                      } };
    LockerRepositorySupabase lockers { client, [this](std::exception_ptr error) {
                                          reports
                                              << idOf(error) + u' ' + asAppDetailedError(error)->details();
                                      } };

    void signIn() { backend::testing::signIn(*client, userId); }
};

} // namespace

// The counts and minutes of these rows are 32-bit on both sides; a larger number is a damaged row.
TEST(SocialRows, NumbersBeyondThirtyTwoBitsAreMalformedNotWrapped)
{
    // 2^32 + 30 is 4294967326. Cut down to 32 bits it would become 30, a believable goal, so a
    // parser that wraps instead of refusing would go unnoticed with a less careful number.
    constexpr qint64 beyond = (qint64(1) << 32) + 30;
    const auto sessionWith = [](const char* key, qint64 value) {
        QJsonObject row = session(QStringLiteral("applock"));
        row.insert(QString::fromLatin1(key), value);
        return row;
    };
    // Holds the fields of both the preview and the summary row, so one builder can feed either
    // parser. The insert replaces the field under test.
    const auto lockerRow = [](const char* key, qint64 value) {
        QJsonObject row { { QStringLiteral("id"), lockerText },
            { QStringLiteral("name"), QStringLiteral("Deep") },
            { QStringLiteral("description"), QStringLiteral("Ten chars or more") },
            { QStringLiteral("member_count"), 4 }, { QStringLiteral("invite_count"), 0 },
            { QStringLiteral("admin_id"), userText },
            { QStringLiteral("admin_username"), QStringLiteral("me") },
            { QStringLiteral("is_self_admin"), true }, { QStringLiteral("status"), QStringLiteral("none") } };
        row.insert(QString::fromLatin1(key), value);
        return row;
    };

    // INT_MAX, 2147483647, is the largest value that must still be accepted, and it has to arrive
    // unchanged.
    const SocialSessionEntry widest
        = *SessionHistoryEntryDtoSupabase::fromJson(sessionWith("goal_minutes", INT_MAX))
               .toSocialSessionEntry([](const AppDecodingError&) {});
    ASSERT_TRUE(widest.active());
    EXPECT_EQ(widest.active()->goalMinutes, INT_MAX);
    for (const char* key : { "goal_minutes", "key_app_count" }) {
        SCOPED_TRACE(key);
        EXPECT_THROW(SessionHistoryEntryDtoSupabase::fromJson(sessionWith(key, beyond)), AppDecodingError);
        EXPECT_THROW(SessionHistoryEntryDtoSupabase::fromJson(sessionWith(key, -beyond)), AppDecodingError);
        int reports = 0;
        // The same row inside a list does not throw: the list reader catches the error, leaves the
        // row out and reports it once.
        EXPECT_TRUE(
            socialSessionEntries(QJsonArray { sessionWith(key, beyond) }, [&](const AppDecodingError&) {
                ++reports;
            }).empty());
        EXPECT_EQ(reports, 1);
    }
    EXPECT_EQ(LockerPreviewDtoSupabase::fromJson(lockerRow("member_count", INT_MAX)).memberCount, INT_MAX);
    // 2^32 + 30 - 25 is 2^32 + 5, which would wrap to a believable 5 members.
    EXPECT_THROW(
        LockerPreviewDtoSupabase::fromJson(lockerRow("member_count", beyond - 25)), AppDecodingError);
    for (const char* key : { "member_count", "invite_count" }) {
        SCOPED_TRACE(key);
        EXPECT_THROW(LockerSummaryDtoSupabase::fromJson(lockerRow(key, beyond)), AppDecodingError);
    }
}

TEST(FriendRepositorySupabase, SignedOutReadsAndDeclineSendNothing)
{
    Harness h;
    EXPECT_EQ(idOf(failureOf(h.friends.fetchFriends())), u"unauthenticated");
    EXPECT_EQ(idOf(failureOf(h.friends.fetchFriendRequests())), u"unauthenticated");
    EXPECT_EQ(idOf(failureOf(h.friends.declineFriendRequest(otherId))), u"unauthenticated");
    EXPECT_EQ(idOf(failureOf(h.lockers.fetchLockers())), u"unauthenticated");
    EXPECT_EQ(idOf(failureOf(h.lockers.fetchLocker(lockerId))), u"unauthenticated");
    EXPECT_EQ(idOf(failureOf(h.lockers.leaveLocker(lockerId))), u"unauthenticated");
    // No request was expected and none was received, so the error was raised before anything was
    // sent.
    EXPECT_TRUE(h.standIn.received().empty());

    // The procedures leave the caller to the backend's session.
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/get_my_friend_invite_code"))
        .json(QJsonObject {})
        .respond(200, QStringLiteral("K7M2PQRS"));
    EXPECT_EQ(run(h.friends.fetchMyInviteCode()), u"K7M2PQRS");
}

TEST(FriendRepositorySupabase, FriendsAreReadWithTheirNewestSessionsAndBadRowsAreDroppedAndReportedOnce)
{
    Harness h;
    h.signIn();
    // Of bob's four sessions two survive. The type "weird" and the item 0 are unknown and cost
    // only their own row, not the friend; a null friend costs the whole row. Amy has no sessions
    // and is kept with an empty history.
    const QJsonArray rows {
        QJsonObject { { QStringLiteral("friend"),
            profile(otherId, QStringLiteral("bob"),
                { session(QStringLiteral("applock")), session(QStringLiteral("weird")),
                    session(QStringLiteral("tarnwick"), 0),
                    session(QStringLiteral("general"), 2, QStringLiteral("2027-01-15T10:45:00+00:00")) }) } },
        QJsonObject { { QStringLiteral("friend"), QJsonValue::Null } },
        QJsonObject { { QStringLiteral("friend"), profile(userId, QStringLiteral("amy")) } },
    };
    // The same answer is queued twice, once for each read below. Order and limit apply to the
    // embedded sessions, not to the friends, so each friend brings the five newest at most.
    for (int i = 0; i < 2; ++i)
        h.standIn.expect("GET", QStringLiteral("/rest/v1/friendships"))
            .query({ { QStringLiteral("select"), friendsSelect },
                { QStringLiteral("user_id"), QStringLiteral("eq.") + userText },
                { QStringLiteral("friend.session_history.order"),
                    QStringLiteral("start_time.desc.nullslast") },
                { QStringLiteral("friend.session_history.limit"), QStringLiteral("5") } })
            .respond(200, rows);
    for (int i = 0; i < 2; ++i) {
        const std::vector<Friend> friends = run(h.friends.fetchFriends());
        ASSERT_EQ(friends.size(), 2u);
        EXPECT_EQ(friends[0].username, u"bob");
        ASSERT_EQ(friends[0].sessionHistory.size(), 2u);
        EXPECT_EQ(friends[0].sessionHistory[0].sessionType(),
            SocialSessionType::appLock(SocialSessionAppLockData { 3, AppGroupBlockingType::block }));
        EXPECT_TRUE(friends[0].sessionHistory[0].isActive());
        // This is the row sent as "general" with item 2 and an end time of 10:45, which is why it
        // is not active.
        EXPECT_EQ(friends[0].sessionHistory[1].sessionType(), SocialSessionType::tarnwick());
        EXPECT_EQ(friends[0].sessionHistory[1].itemCategory(), ItemCategory::consumables);
        EXPECT_FALSE(friends[0].sessionHistory[1].isActive());
        EXPECT_TRUE(friends[1].sessionHistory.empty());
    }
    // The null friend, the unknown type and the unknown item, each once over both reads.
    EXPECT_EQ(h.reports.size(), 3) << h.reports.join(u'\n').toStdString();
}

TEST(FriendRepositorySupabase, ProceduresSendTheirParametersAndMapServerCodes)
{
    Harness h;
    // Several expectations below share a path and are used up in the order they are queued, so the
    // calls further down have to keep that order. Moving one would pair a call with another call's
    // answer.
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/remove_friend"))
        .json(QJsonObject { { QStringLiteral("p_friend"), otherText } })
        .respond(200, QJsonValue::Null);
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/accept_friend_request"))
        .json(QJsonObject { { QStringLiteral("p_sender"), otherText } })
        .respondError(400, QStringLiteral("P0001"), QStringLiteral("limit_reached"));
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/send_friend_request"))
        .json(QJsonObject { { QStringLiteral("p_code"), QStringLiteral("K7M2PQRS") } })
        .respond(200, QStringLiteral("accepted"));
    // A successful reply whose text is not a known result. The call must end in friend_not_found
    // and not guess at an outcome.
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/send_friend_request"))
        .json(QJsonObject { { QStringLiteral("p_code"), QStringLiteral("K7M2PQRS") } })
        .respond(200, QStringLiteral("queued"));
    // Differs from the next answer only in its capital T. Server messages are matched exactly, so
    // this one stays a raw backend error and the lower-case one gets its own id.
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/send_friend_request"))
        .anyBody()
        .respondError(400, QStringLiteral("P0001"), QStringLiteral("Too_many_pending"));
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/send_friend_request"))
        .anyBody()
        .respondError(400, QStringLiteral("P0001"), QStringLiteral("too_many_pending"));
    const QJsonObject preview { { QStringLiteral("id"), otherText },
        { QStringLiteral("username"), QStringLiteral("bob") },
        { QStringLiteral("avatar"), QStringLiteral("a.png") },
        { QStringLiteral("status"), QStringLiteral("incoming") } };
    // The procedure answers with a list and only its first row counts: the empty object behind it
    // is neither read as a preview nor turned into an error. An empty list, queued next, means
    // that the code belongs to nobody.
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/friend_invite_preview"))
        .json(QJsonObject { { QStringLiteral("p_code"), QStringLiteral("K7M2PQRS") } })
        .respond(200, QJsonArray { preview, QJsonObject {} });
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/friend_invite_preview"))
        .anyBody()
        .respond(200, QJsonArray {});

    run(h.friends.removeFriend(otherId));
    EXPECT_EQ(idOf(failureOf(h.friends.acceptFriendRequest(otherId))), u"friend_limit_reached");
    EXPECT_EQ(run(h.friends.sendFriendRequest(QStringLiteral("K7M2PQRS"))), FriendRequestResult::accepted);
    EXPECT_EQ(idOf(failureOf(h.friends.sendFriendRequest(QStringLiteral("K7M2PQRS")))), u"friend_not_found");
    EXPECT_EQ(idOf(failureOf(h.friends.sendFriendRequest(QStringLiteral("K7M2PQRS")))),
        u"postgrest:Too_many_pending");
    EXPECT_EQ(idOf(failureOf(h.friends.sendFriendRequest(QStringLiteral("K7M2PQRS")))),
        u"too_many_pending_friend_requests");
    const FriendInvitePreview found = run(h.friends.fetchInvitePreview(QStringLiteral("K7M2PQRS")));
    EXPECT_EQ(found,
        (FriendInvitePreview { otherId, QStringLiteral("bob"), QStringLiteral("a.png"),
            FriendInvitePreview::Status::incoming }));
    EXPECT_EQ(idOf(failureOf(h.friends.fetchInvitePreview(QStringLiteral("K7M2PQRS")))), u"friend_not_found");
}

TEST(FriendRepositorySupabase, RequestsNewestFirstAndARefusedDeclineIsAnError)
{
    Harness h;
    h.signIn();
    // Ordered by creation time downwards, so the newest request comes first. The second row has no
    // sender and is dropped with one report.
    h.standIn.expect("GET", QStringLiteral("/rest/v1/friend_requests"))
        .query({ { QStringLiteral("select"),
                     QStringLiteral("sender:profiles!friend_requests_sender_id_fkey(id,username,avatar)") },
            { QStringLiteral("recipient_id"), QStringLiteral("eq.") + userText },
            { QStringLiteral("order"), QStringLiteral("created_at.desc.nullslast") } })
        .respond(200,
            QJsonArray {
                QJsonObject { { QStringLiteral("sender"), profile(otherId, QStringLiteral("bob")) } },
                QJsonObject { { QStringLiteral("other"), 1 } } });
    // A delete that matches no row still answers 200 in PostgREST, so the status alone proves
    // nothing. The Prefer header asks for the deleted rows back: one row means it was done, an
    // empty list that it was refused.
    const auto decline = [&](QJsonArray reply) {
        h.standIn.expect("DELETE", QStringLiteral("/rest/v1/friend_requests"))
            .query({ { QStringLiteral("sender_id"), QStringLiteral("eq.") + otherText },
                { QStringLiteral("recipient_id"), QStringLiteral("eq.") + userText } })
            .header("Prefer", "return=representation")
            .respond(200, reply);
    };
    decline({ QJsonObject { { QStringLiteral("sender_id"), otherText } } });
    decline({});

    const auto requests = run(h.friends.fetchFriendRequests());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].userId, otherId);
    EXPECT_EQ(h.reports.size(), 1);
    run(h.friends.declineFriendRequest(otherId));
    EXPECT_EQ(idOf(failureOf(h.friends.declineFriendRequest(otherId))), u"social_change_refused");
}

TEST(LockerRepositorySupabase, LockersAreReadWithTheExactSelectAndLenientRows)
{
    Harness h;
    h.signIn();
    // Uses the spelling "app_lock" where the friends test has "applock"; the session is expected
    // to survive, so both are accepted.
    const auto member = [](const QUuid& id, const QString& role, const QString& name) {
        return QJsonObject { { QStringLiteral("user_id"), id.toString(QUuid::WithoutBraces) },
            { QStringLiteral("role"), role },
            { QStringLiteral("user"), profile(id, name, { session(QStringLiteral("app_lock")) }) } };
    };
    // The self argument fills both membership joins. With an empty array the locker has no row for
    // the user, and reading it fails.
    const auto locker = [&](const QUuid& id, QJsonArray self) {
        return QJsonObject { { QStringLiteral("id"), id.toString(QUuid::WithoutBraces) },
            { QStringLiteral("name"), QStringLiteral("Deep work") },
            { QStringLiteral("description"), QStringLiteral("Ten chars or more") },
            { QStringLiteral("created_at"), QStringLiteral("2027-01-01T00:00:00+00:00") },
            { QStringLiteral("members"),
                QJsonArray { member(userId, QStringLiteral("Admin"), QStringLiteral("me")),
                    member(otherId, QStringLiteral("admin"), QStringLiteral("bob")) } },
            { QStringLiteral("invites"),
                QJsonArray {
                    QJsonObject { { QStringLiteral("user"), profile(otherId, QStringLiteral("cy")) } } } },
            { QStringLiteral("self_id"), self }, { QStringLiteral("user_membership"), self } };
    };
    // Upper case here, lower case in the member row of the same user; isSelfAdmin() below holds
    // only if the two are recognised as one id.
    const QJsonArray self { QJsonObject { { QStringLiteral("user_id"), userText } } };
    h.standIn.expect("GET", QStringLiteral("/rest/v1/lockers"))
        .query({ { QStringLiteral("select"), lockersSelect },
            { QStringLiteral("self_id.user_id"), QStringLiteral("eq.") + userText },
            { QStringLiteral("user_membership.user_id"), QStringLiteral("eq.") + userText },
            { QStringLiteral("members.user.session_history.order"),
                QStringLiteral("start_time.desc.nullslast") },
            { QStringLiteral("members.user.session_history.limit"), QStringLiteral("5") } })
        .respond(200, QJsonArray { locker(lockerId, self), locker(otherId, {}) });

    const std::vector<Locker> lockers = run(h.lockers.fetchLockers());
    ASSERT_EQ(lockers.size(), 1u); // the one without a membership row is dropped
    ASSERT_EQ(lockers[0].members.size(), 1u); // the member with "admin" in lower case is dropped
    EXPECT_TRUE(lockers[0].isSelfAdmin());
    EXPECT_EQ(lockers[0].members[0].sessionHistory.size(), 1u);
    EXPECT_EQ(lockers[0].invites,
        (std::vector<LockerInvite> { { otherId, QStringLiteral("cy"), QStringLiteral("avatars/cy.png") } }));
    // One report for the lower-case role and one for the locker without a membership. The second
    // locker contains the same bad member, but that adds no third report.
    EXPECT_EQ(h.reports.size(), 2) << h.reports.join(u'\n').toStdString();
}

TEST(LockerRepositorySupabase, SummaryRowsKeepNullAndZeroInviteCountsApart)
{
    // No sign-in here: the summary reads carry no user filter, unlike fetchLockers.
    Harness h;
    const auto row = [](const QUuid& id, QJsonValue invites) {
        QJsonObject object { { QStringLiteral("id"), id.toString(QUuid::WithoutBraces) },
            { QStringLiteral("name"), QStringLiteral("Deep work") },
            { QStringLiteral("description"), QStringLiteral("Ten chars or more") },
            { QStringLiteral("member_count"), 4 }, { QStringLiteral("admin_id"), userText },
            { QStringLiteral("admin_username"), QStringLiteral("me") },
            { QStringLiteral("is_self_admin"), true } };
        // Undefined leaves the key out altogether, which gives three cases to tell apart: null, 0
        // and no key.
        if (!invites.isUndefined())
            object.insert(QStringLiteral("invite_count"), invites);
        return object;
    };
    // Without its member count the row cannot be read, so it accounts for the single report and
    // the three rows that remain.
    QJsonObject broken = row(otherId, 1);
    broken.remove(QStringLiteral("member_count"));
    h.standIn.expect("GET", QStringLiteral("/rest/v1/locker_summary"))
        .query({ { QStringLiteral("select"), QStringLiteral("*") } })
        .respond(200,
            QJsonArray { row(lockerId, QJsonValue::Null), row(lockerId, 0),
                row(lockerId, QJsonValue::Undefined), broken });
    // PGRST116 with status 406 is what PostgREST answers when one object is asked for and the
    // number of rows is not exactly one.
    h.standIn.expect("GET", QStringLiteral("/rest/v1/locker_summary"))
        .query({ { QStringLiteral("select"), QStringLiteral("*") },
            { QStringLiteral("id"), QStringLiteral("eq.") + lockerText } })
        .respondError(406, QStringLiteral("PGRST116"),
            QStringLiteral("JSON object requested, multiple (or no) rows returned"));

    const auto summaries = run(h.lockers.fetchLockerSummaries());
    ASSERT_EQ(summaries.size(), 3u);
    EXPECT_EQ(summaries[0].inviteCount, std::nullopt);
    // An empty optional never equals 0, so this line does separate "no invites" from "count not
    // given".
    EXPECT_EQ(summaries[1].inviteCount, 0);
    EXPECT_EQ(summaries[2].inviteCount, std::nullopt);
    EXPECT_EQ(summaries[0].admin, (LockerAdminSummary { userId, QStringLiteral("me") }));
    EXPECT_EQ(h.reports.size(), 1);
    // A missing single row is the backend's error, unmapped.
    EXPECT_EQ(idOf(failureOf(h.lockers.fetchLockerSummary(lockerId))),
        u"postgrest:JSON object requested, multiple (or no) rows returned");
}

TEST(LockerRepositorySupabase, ACreatedLockerWhoseReReadFailedIsNotCreatedAgain)
{
    Harness h;
    h.signIn();
    // Queued once although createLocker is called twice. A second insert would find no expectation
    // to answer it, which is how the test notices a duplicate locker.
    h.standIn.expect("POST", QStringLiteral("/rest/v1/lockers"))
        .query({ { QStringLiteral("select"), QStringLiteral("id") } })
        .header("Prefer", "return=representation")
        .json(QJsonObject { { QStringLiteral("name"), QStringLiteral("Deep work") },
            { QStringLiteral("description"), QString() } })
        .respond(201, QJsonObject { { QStringLiteral("id"), lockerText } });
    // Returns the expectation by reference so that each use can add its own answer. The Accept
    // header asks for a single object in place of a list, and zero rows then become an error.
    const auto reRead = [&]() -> backend::testing::Expectation& {
        return h.standIn.expect("GET", QStringLiteral("/rest/v1/lockers"))
            .query({ { QStringLiteral("select"), lockerSelect },
                { QStringLiteral("id"), QStringLiteral("eq.") + lockerText },
                { QStringLiteral("self_id.user_id"), QStringLiteral("eq.") + userText },
                { QStringLiteral("members.user.session_history.order"),
                    QStringLiteral("start_time.desc.nullslast") },
                { QStringLiteral("members.user.session_history.limit"), QStringLiteral("5") } })
            .header("Accept", "application/vnd.pgrst.object+json");
    };
    reRead().respondError(406, QStringLiteral("PGRST116"), QStringLiteral("no rows"));
    // The description and the member list are empty and there is no created_at, yet the row must
    // read as a locker.
    reRead().respond(200,
        QJsonObject { { QStringLiteral("id"), lockerText },
            { QStringLiteral("name"), QStringLiteral("Deep work") },
            { QStringLiteral("description"), QString() }, { QStringLiteral("members"), QJsonArray {} },
            { QStringLiteral("invites"), QJsonArray {} },
            { QStringLiteral("self_id"),
                QJsonArray { QJsonObject { { QStringLiteral("user_id"), userText } } } } });

    // The insert has gone through and only the read after it fails, so the caller sees an error
    // for a locker that exists on the server.
    EXPECT_EQ(
        idOf(failureOf(h.lockers.createLocker(QStringLiteral("Deep work"), QString()))), u"not_in_locker");
    // The same name and description again: the repository goes on with the id it already got and
    // repeats just the read.
    const Locker created = run(h.lockers.createLocker(QStringLiteral("Deep work"), QString()));
    EXPECT_EQ(created.id, lockerId);
    // Comes from the self_id join, since the members list in the answer is empty.
    EXPECT_EQ(created.selfId, userId);
}

TEST(LockerRepositorySupabase, WritesSendTheirBodiesAndRefusedChangesAreErrors)
{
    Harness h;
    h.signIn();
    // One returned row stands for a change that took place. Its content is the same for every
    // table, as the tests look at whether the list is empty.
    const QJsonArray changed { QJsonObject { { QStringLiteral("id"), lockerText } } };
    const QString lockerFilter = QStringLiteral("eq.") + lockerText;
    struct Case
    {
        const char* method;
        QString path;
        backend::QueryItems query;
        std::optional<QJsonObject> body;
        // A function and not a finished task, because each case is run twice and every run needs a
        // new one.
        std::function<QCoro::Task<>()> call;
    };
    std::vector<Case> cases {
        { "PATCH", QStringLiteral("/rest/v1/lockers"), { { QStringLiteral("id"), lockerFilter } },
            QJsonObject { { QStringLiteral("name"), QStringLiteral("New") } },
            [&] {
                // The description is not set, so it must be absent from the body; sending it as
                // null or as empty text would overwrite the stored one.
                return h.lockers.updateLocker({ lockerId, QStringLiteral("New"), std::nullopt });
            } },
        { "DELETE", QStringLiteral("/rest/v1/lockers"), { { QStringLiteral("id"), lockerFilter } },
            std::nullopt, [&] { return h.lockers.deleteLocker({ lockerId }); } },
        { "DELETE", QStringLiteral("/rest/v1/locker_invites"),
            { { QStringLiteral("locker_id"), lockerFilter },
                { QStringLiteral("user_id"), QStringLiteral("eq.") + otherText } },
            std::nullopt,
            [&] {
                return h.lockers.declineJoinRequest({ lockerId, otherId });
            } },
        { "DELETE", QStringLiteral("/rest/v1/locker_members"),
            { { QStringLiteral("locker_id"), lockerFilter },
                { QStringLiteral("user_id"), QStringLiteral("eq.") + otherText } },
            std::nullopt,
            [&] {
                return h.lockers.kickMember({ lockerId, otherId });
            } },
    };
    for (const Case& c : cases) {
        // Two expectations for each case, first with a row and then with an empty list, answered
        // to the two calls below in that order. The first must succeed and the second must count
        // as refused, although both replies have status 200.
        for (const QJsonArray& reply : { changed, QJsonArray {} }) {
            // Kept as a reference because the body is added only in some cases: the deletes have
            // none to compare.
            auto& expectation
                = h.standIn.expect(c.method, c.path).query(c.query).header("Prefer", "return=representation");
            if (c.body)
                expectation.json(*c.body);
            expectation.respond(200, reply);
        }
        EXPECT_EQ(idOf(failureOf(c.call())), u"no error") << c.method << ' ' << c.path.toStdString();
        EXPECT_EQ(idOf(failureOf(c.call())), u"social_change_refused")
            << c.method << ' ' << c.path.toStdString();
    }
    // The same table and filter as kickMember, but with the user's own id, which the repository
    // takes from the session; this is why the test signs in.
    h.standIn.expect("DELETE", QStringLiteral("/rest/v1/locker_members"))
        .query({ { QStringLiteral("locker_id"), lockerFilter },
            { QStringLiteral("user_id"), QStringLiteral("eq.") + userText } })
        .respond(200, changed);
    run(h.lockers.leaveLocker(lockerId));
}

TEST(LockerRepositorySupabase, AnApprovalThatStopsHalfWayIsReportedAndFinishesOnRetry)
{
    Harness h;
    const QJsonObject record { { QStringLiteral("locker_id"), lockerText },
        { QStringLiteral("user_id"), otherText } };
    const backend::QueryItems inviteFilter { { QStringLiteral("locker_id"),
                                                 QStringLiteral("eq.") + lockerText },
        { QStringLiteral("user_id"), QStringLiteral("eq.") + otherText } };
    // An approval takes two requests: add the member, then delete the invite. In this order a stop
    // between them leaves the invite in place to be retried, while the reverse could lose the
    // request without a new member. The queue covers three calls: insert and failed delete,
    // duplicate insert and delete, and a refused insert alone.
    h.standIn.expect("POST", QStringLiteral("/rest/v1/locker_members"))
        .json(record)
        .header("Prefer", "return=minimal")
        .respond(201, QJsonValue::Null);
    h.standIn.expect("DELETE", QStringLiteral("/rest/v1/locker_invites"))
        .query(inviteFilter)
        .respondError(500, QStringLiteral("XX000"), QStringLiteral("boom"));
    // 23505 is PostgreSQL's code for a unique violation. On a retry it means that the first
    // attempt already added the member, so the approval goes on to the delete.
    h.standIn.expect("POST", QStringLiteral("/rest/v1/locker_members"))
        .json(record)
        .respondError(409, QStringLiteral("23505"), QStringLiteral("duplicate key"));
    h.standIn.expect("DELETE", QStringLiteral("/rest/v1/locker_invites"))
        .query(inviteFilter)
        .respond(200, QJsonArray { record });
    // 42501 is PostgreSQL's code for insufficient privilege. No delete is queued behind it, since
    // the approval has to end here.
    h.standIn.expect("POST", QStringLiteral("/rest/v1/locker_members"))
        .json(record)
        .respondError(403, QStringLiteral("42501"), QStringLiteral("denied"));

    EXPECT_EQ(
        idOf(failureOf(h.lockers.approveJoinRequest({ lockerId, otherId }))), u"social_approval_incomplete");
    run(h.lockers.approveJoinRequest({ lockerId, otherId }));
    // A refused insert stops before the request is touched.
    EXPECT_EQ(idOf(failureOf(h.lockers.approveJoinRequest({ lockerId, otherId }))), u"postgrest:denied");
}

TEST(LockerRepositorySupabase, ProceduresMapOnlyTheirServerCodes)
{
    Harness h;
    h.signIn();
    const QJsonObject lockerParam { { QStringLiteral("p_locker"), lockerText } };
    const QJsonObject codeParam { { QStringLiteral("p_code"), QStringLiteral("K7M2PQRS") } };
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/get_locker_invite_code"))
        .json(lockerParam)
        .respond(200, QStringLiteral("ABCDEFGH"));
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/reset_locker_invite_code"))
        .json(lockerParam)
        .respondError(400, QStringLiteral("P0001"), QStringLiteral("not_admin"));
    // P0001 is the code PostgreSQL gives to an exception raised inside a procedure. Here the text
    // "joined_max" becomes locker_joined_max, while the next answer, with another code and a
    // longer text, must pass through unmapped.
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/send_locker_join_request"))
        .json(codeParam)
        .respondError(400, QStringLiteral("P0001"), QStringLiteral("joined_max"));
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/send_locker_join_request"))
        .json(codeParam)
        .respondError(400, QStringLiteral("PGRST116"), QStringLiteral("joined_max_x"));
    // A status that is not known, here because of its capital letter, falls back to none instead
    // of spoiling the preview. The count of 20 is enough for isFull() to be true.
    const QJsonObject preview { { QStringLiteral("id"), lockerText },
        { QStringLiteral("name"), QStringLiteral("Deep work") },
        { QStringLiteral("description"), QStringLiteral("Ten chars or more") },
        { QStringLiteral("member_count"), 20 }, { QStringLiteral("status"), QStringLiteral("Member") } };
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/preview_locker_invite"))
        .json(codeParam)
        .respond(200, QJsonArray { preview });
    // An empty list is a successful reply, but there is no locker behind the code, so the
    // repository raises its own error for it.
    h.standIn.expect("POST", QStringLiteral("/rest/v1/rpc/preview_locker_invite"))
        .json(codeParam)
        .respond(200, QJsonArray {});
    // Looks just like an error raised by a procedure, with the same P0001 code, but it answers a
    // plain table read and so has to come out as the raw backend error.
    h.standIn.expect("GET", QStringLiteral("/rest/v1/lockers"))
        .query({ { QStringLiteral("select"), lockerSelect },
            { QStringLiteral("id"), QStringLiteral("eq.") + lockerText },
            { QStringLiteral("self_id.user_id"), QStringLiteral("eq.") + userText },
            { QStringLiteral("members.user.session_history.order"),
                QStringLiteral("start_time.desc.nullslast") },
            { QStringLiteral("members.user.session_history.limit"), QStringLiteral("5") } })
        .respondError(400, QStringLiteral("P0001"), QStringLiteral("not_found"));

    EXPECT_EQ(run(h.lockers.fetchInviteCode(lockerId)), u"ABCDEFGH");
    EXPECT_EQ(idOf(failureOf(h.lockers.resetInviteCode(lockerId))), u"locker_not_admin");
    EXPECT_EQ(idOf(failureOf(h.lockers.sendJoinRequest(QStringLiteral("K7M2PQRS")))), u"locker_joined_max");
    EXPECT_EQ(
        idOf(failureOf(h.lockers.sendJoinRequest(QStringLiteral("K7M2PQRS")))), u"postgrest:joined_max_x");
    const LockerInvitePreview found = run(h.lockers.fetchInvitePreview(QStringLiteral("K7M2PQRS")));
    EXPECT_EQ(found.status, LockerInvitePreview::Status::none); // "Member" is not a known status
    EXPECT_TRUE(found.isFull());
    EXPECT_EQ(idOf(failureOf(h.lockers.fetchInvitePreview(QStringLiteral("K7M2PQRS")))),
        u"locker_invite_not_found");
    // Table reads never map server codes.
    EXPECT_EQ(idOf(failureOf(h.lockers.fetchLocker(lockerId))), u"postgrest:not_found");
}
