/*
 * Checks the value types for friends, lockers and shared sessions, together with the text rules
 * around them: invite codes, server error codes, length limits and JSON keys. Session entries come
 * from the helpers completed and active and are placed around a fixed noon, so lengths and goals
 * can be worked out exactly. The invite tests first settle what counts as a bare code, then what
 * can be drawn out of a link or a query, and then that links built by TarnwickLinks parse back to
 * the code they were made from.
 */
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Social/Friend.h"
#include "TarnwickCore/Social/FriendError.h"
#include "TarnwickCore/Social/InviteCode.h"
#include "TarnwickCore/Social/Locker.h"
#include "TarnwickCore/Social/LockerChangeRecords.h"
#include "TarnwickCore/Social/LockerError.h"
#include "TarnwickCore/Social/LockerRules.h"
#include "TarnwickCore/Social/SocialSessionEntry.h"
#include "TarnwickCore/TarnwickLinks.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

const QDateTime noon(QDate(2027, 1, 15), QTime(12, 0), Qt::UTC);

// The length is in milliseconds, so a test can stop just short of a limit or put the end before
// the start; the goal is in minutes.
SocialSessionEntry completed(qint64 lengthMs, std::optional<int> goal = 30, QDateTime start = noon)
{
    return SocialSessionEntry(start, start.addMSecs(lengthMs), goal, SocialSessionType::tarnwick(),
        ItemCategory::phone, std::nullopt);
}

// An entry without an end time is still running, which is what active() on the entry relies on in
// the tests below.
SocialSessionEntry active(QDateTime start, std::optional<int> goal = 30)
{
    return SocialSessionEntry(
        start, std::nullopt, goal, SocialSessionType::appLock(), ItemCategory::vaping, std::nullopt);
}

} // namespace

TEST(SocialSessionEntry, LengthsGoalsAndVisibility)
{
    EXPECT_FALSE(completed(300'000).isTooShortToShow());
    // The limit is five minutes, 300,000 ms. This entry is 100 ms short; rounded to whole seconds
    // it would be 300 s and would wrongly be shown.
    EXPECT_TRUE(completed(299'900).isTooShortToShow());
    // A running session has no final length yet, so it is not judged too short.
    EXPECT_FALSE(active(noon.addSecs(-1)).isTooShortToShow());
    const SocialSessionEntry backwards = completed(-90'000);
    EXPECT_TRUE(backwards.isTooShortToShow());
    // The end lies 90 s before the start; -1.5 minutes is cut towards zero to -1, not rounded down
    // to -2.
    EXPECT_EQ(backwards.completed()->durationMinutes(), -1);

    // Minutes are whole and cut off: 29 min 59 s counts as 29 and misses the goal of 30, which
    // exactly 30 min reaches.
    EXPECT_EQ(completed(29 * 60'000 + 59'000).completed()->durationMinutes(), 29);
    EXPECT_FALSE(completed(29 * 60'000 + 59'000).completed()->isGoalReached());
    EXPECT_TRUE(completed(30 * 60'000).completed()->isGoalReached());
    // Without a goal, a completed session counts as having reached it, even after one minute.
    EXPECT_TRUE(completed(60'000, std::nullopt).completed()->isGoalReached());

    const auto zeroGoal = *active(noon, 0).active();
    // A goal of 0 is a real goal, distinct from none: it ends at the start time and is already
    // reached at that very moment.
    EXPECT_EQ(zeroGoal.goalEndTime(), noon);
    EXPECT_TRUE(zeroGoal.isGoalReached(noon));
    const auto openEnded = *active(noon, std::nullopt).active();
    // Without a goal the end time is a date in the far future instead of a missing value, so
    // callers can compare against it without a special case.
    EXPECT_GT(openEnded.goalEndTime(), noon.addYears(1000));
    EXPECT_FALSE(openEnded.hasPassedGoal(noon.addYears(100)));
    EXPECT_TRUE(active(noon).active()->sessionType.isAppLock());

    // Equality looks at the attached data as well as the kind: an app lock without data differs
    // from one with data, and two with the same data are equal.
    EXPECT_NE(SocialSessionType::appLock(),
        SocialSessionType::appLock(SocialSessionAppLockData { 2, AppGroupBlockingType::allow }));
    EXPECT_EQ(SocialSessionType::appLock(SocialSessionAppLockData { 2, AppGroupBlockingType::allow }),
        SocialSessionType::appLock(SocialSessionAppLockData { 2, AppGroupBlockingType::allow }));
    EXPECT_NE(SocialSessionType::appLock(), SocialSessionType::tarnwick());
}

TEST(Friend, VisibleAndLatestSessionsAndHashing)
{
    Friend bob { QUuid::createUuid(), QStringLiteral("bob"), QStringLiteral("a.png"), {} };
    EXPECT_FALSE(bob.latestSession());
    // At 299 s this entry falls under the five-minute limit, so the friend has history but nothing
    // visible, and latestSession skips it too.
    bob.sessionHistory = { completed(299'000) };
    EXPECT_TRUE(bob.visibleSessions().empty());
    EXPECT_FALSE(bob.latestSession());

    const SocialSessionEntry running = active(noon.addSecs(-60));
    // The completed session began at 11:00 and the running one at 11:59, so the running one is the
    // latest.
    bob.sessionHistory = { completed(600'000, 30, noon.addSecs(-3600)), running };
    EXPECT_EQ(bob.latestSession(), running);
    const SocialSessionEntry first = completed(600'000, 10, noon);
    const SocialSessionEntry second = completed(900'000, 20, noon);
    bob.sessionHistory = { first, second };
    // Both start at noon and the second ends later, at 12:15 against 12:10, yet the first is
    // returned: the end time does not decide, and a tie keeps the entry that stands first in the
    // list.
    EXPECT_EQ(bob.latestSession(), first);

    Friend other = bob;
    other.avatar = QStringLiteral("b.png");
    EXPECT_NE(bob, other);
    // Equality compares the avatar but the hash leaves it out. That is allowed, since equal
    // friends still hash alike; a field that equality ignored must not be added to the hash.
    EXPECT_EQ(qHash(bob), qHash(other));
}

TEST(InviteCodes, NormalizeTable)
{
    // A code is trimmed and put in upper case, and must then be eight allowed characters.
    // "K7M2-QRS" and "K7M2 QRS" do have eight, so they fail on the character, not on the length.
    struct Case
    {
        QString input;
        std::optional<QString> code;
    } cases[] = {
        { QStringLiteral(" k7m2pqrs\n"), QStringLiteral("K7M2PQRS") },
        { QStringLiteral("K7M2PQR"), std::nullopt },
        { QStringLiteral("K7M2PQRST"), std::nullopt },
        { QStringLiteral("K7M2-QRS"), std::nullopt },
        { QStringLiteral("K7M2 QRS"), std::nullopt },
        { QStringLiteral("K7M2PQRI"), std::nullopt },
        { QStringLiteral("K7M2PQRL"), std::nullopt },
        { QStringLiteral("K7M2PQRO"), std::nullopt },
        { QStringLiteral("K7M2PQR0"), std::nullopt },
        { QStringLiteral("K7M2PQR1"), std::nullopt },
        { QString(), std::nullopt },
    };
    for (const Case& c : cases) {
        // Both kinds of invite go through the same table, so a change to the rule for one has to
        // hold for the other.
        EXPECT_EQ(FriendInviteCode::normalize(c.input), c.code) << c.input.toStdString();
        EXPECT_EQ(LockerInviteCode::normalize(c.input), c.code) << c.input.toStdString();
    }
    // 26 letters and 10 digits make 36; leaving out I, L, O, 0 and 1, as the table shows, gives
    // 31.
    EXPECT_EQ(FriendInviteCode::allowedCharacters().size(), 31);
}

TEST(InviteCodes, LockerParseTable)
{
    const QString id = QStringLiteral("5e0f3c1a-2b4d-4e6f-8a9b-0c1d2e3f4a5b");
    // An id is accepted in lower case but comes back in upper case, the form uuidString gives.
    const QString upper = id.toUpper();
    // The code parameter takes precedence over id: with code=BAD, or an empty code=, the result is
    // nullopt even though a good id follows. A bare "code" without an equals sign counts as
    // absent, so the id is used.
    struct Case
    {
        QString input;
        // Carries either a code or an id as plain text; the two differ in length, eight characters
        // against 36.
        std::optional<QString> result;
    } cases[] = {
        { QStringLiteral("  k7m2pqrs \n"), QStringLiteral("K7M2PQRS") },
        { id, upper },
        { QStringLiteral("https://tarnwick.app/locker-invite?code=k7m2pqrs"), QStringLiteral("K7M2PQRS") },
        { QStringLiteral("https://tarnwick.app/locker-invite?id=") + id, upper },
        { QStringLiteral("https://tarnwick.app/locker-invite?code=BAD&id=") + id, std::nullopt },
        { QStringLiteral("https://tarnwick.app/locker-invite?code&id=") + id, upper },
        { QStringLiteral("https://tarnwick.app/locker-invite?code=&id=") + id, std::nullopt },
        { QStringLiteral("https://tarnwick.app/locker-invite"), std::nullopt },
        { QStringLiteral("x:K7M2PQRS"), std::nullopt },
        { QStringLiteral("K7M2 PQRS"), std::nullopt },
        { QStringLiteral("K7M2PQR1"), std::nullopt },
        { QStringLiteral("K7M2PQRST"), std::nullopt },
        { QString(), std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LockerInviteCode::parse(c.input), c.result) << c.input.toStdString();
}

// The add-friend field takes a code or any text whose query carries one, and no locker id.
TEST(InviteCodes, FriendParseTable)
{
    // The same id that the locker field accepts; here it has to give nullopt, both bare and as a
    // query parameter.
    const QString id = QStringLiteral("5e0f3c1a-2b4d-4e6f-8a9b-0c1d2e3f4a5b");
    // The text need not be a complete link: a missing scheme or a lone "?code=k7m2pqrs" still
    // works. The parameter name matters, so the valid code in "?ref=K7M2PQRS" is ignored.
    struct Case
    {
        QString input;
        std::optional<QString> result;
    } cases[] = {
        { QStringLiteral("  k7m2pqrs \n"), QStringLiteral("K7M2PQRS") },
        { QStringLiteral("https://tarnwick.app/friend-invite?code=k7m2pqrs"), QStringLiteral("K7M2PQRS") },
        { QStringLiteral(" tarnwick://friend-invite?ref=x&code=K7M2PQRS\t"), QStringLiteral("K7M2PQRS") },
        { QStringLiteral("https://tarnwick.app/friend-invite?code=K7M2%20PQRS"), std::nullopt },
        { QStringLiteral("https://tarnwick.app/friend-invite?code&id=") + id, std::nullopt },
        { QStringLiteral("https://tarnwick.app/friend-invite"), std::nullopt },
        { QStringLiteral("tarnwick.app/friend-invite?code=k7m2pqrs"), QStringLiteral("K7M2PQRS") },
        { QStringLiteral(" ?code=k7m2pqrs\n"), QStringLiteral("K7M2PQRS") },
        { QStringLiteral("?code=nope"), std::nullopt },
        { QStringLiteral("?code="), std::nullopt },
        { QStringLiteral("?ref=K7M2PQRS"), std::nullopt },
        { id, std::nullopt },
        { QStringLiteral("x:K7M2PQRS"), std::nullopt },
        { QStringLiteral("K7M2PQR1"), std::nullopt },
        { QString(), std::nullopt },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FriendInviteCode::parse(c.input), c.result) << c.input.toStdString();
        // Both entry points must agree on each row, so a change to one has to be matched in the
        // other.
        EXPECT_EQ(parseInviteInput(c.input, InviteInput::code), c.result) << c.input.toStdString();
    }
    // The links the program hands out read back as their codes.
    EXPECT_EQ(FriendInviteCode::parse(TarnwickLinks::friendInvite(QStringLiteral("K7M2PQRS")).toString()),
        QStringLiteral("K7M2PQRS"));
    EXPECT_EQ(LockerInviteCode::parse(TarnwickLinks::lockerInvite(QStringLiteral("K7M2PQRS")).toString()),
        QStringLiteral("K7M2PQRS"));
    // What both fields read alike gives the same code.
    EXPECT_EQ(LockerInviteCode::parse(QStringLiteral("https://tarnwick.app/friend-invite?code=k7m2pqrs")),
        FriendInviteCode::parse(QStringLiteral("https://tarnwick.app/locker-invite?code=k7m2pqrs")));
}

TEST(SocialErrors, ServerCodesIdsAndTexts)
{
    EXPECT_EQ(
        FriendError::fromServerCode(QStringLiteral("not_found")), FriendError(FriendError::Kind::notFound));
    // Server codes are matched exactly; another case or a leading space gives no error object, and
    // the caller has to deal with the unknown code.
    EXPECT_FALSE(FriendError::fromServerCode(QStringLiteral("NOT_FOUND")));
    EXPECT_FALSE(FriendError::fromServerCode(QStringLiteral(" not_found")));
    const FriendError sent = *FriendError::fromServerCode(QStringLiteral("already_sent"));
    // The id is not the server code: already_sent becomes friend_request_already_sent, so the two
    // must not be compared with each other.
    EXPECT_EQ(sent.id(), u"friend_request_already_sent");
    EXPECT_EQ(FriendError::fromServerCode(QStringLiteral("too_many_pending"))->id(),
        u"too_many_pending_friend_requests");
    const FriendError already(FriendError::Kind::alreadyFriends);
    EXPECT_EQ(already.id(), u"already_friends");
    EXPECT_FALSE(already.recoverySuggestion());
    EXPECT_EQ(already.description(), u"You are already friends");
    EXPECT_EQ(FriendError(FriendError::Kind::limitReached).details(), u"Friend limit of 100 reached");
    EXPECT_EQ(already.domain(), u"Friend");

    // The same server text has its own meaning for each error type: notFound for friends,
    // inviteNotFound for lockers.
    EXPECT_EQ(
        LockerError::fromServerCode(QStringLiteral("not_found"))->kind(), LockerError::Kind::inviteNotFound);
    // "locker_not_found" is refused even though a lockerNotFound error exists; that one is built
    // with an id, as below.
    for (const char* text : { "NOT_FOUND", " not_found", "locker_not_found", "" })
        EXPECT_FALSE(LockerError::fromServerCode(QString::fromLatin1(text))) << text;
    const QUuid id = QUuid::fromString(QStringLiteral("5e0f3c1a-2b4d-4e6f-8a9b-0c1d2e3f4a5b"));
    // The two errors share a title, so a user cannot tell them apart by it; the id appears in the
    // details.
    EXPECT_EQ(
        LockerError::lockerNotFound(id).title(), LockerError::of(LockerError::Kind::inviteNotFound).title());
    EXPECT_EQ(LockerError::lockerNotFound(id).details(),
        u"Failed to find locker for id 5E0F3C1A-2B4D-4E6F-8A9B-0C1D2E3F4A5B");
    EXPECT_FALSE(LockerError::of(LockerError::Kind::notAdmin).recoverySuggestion());
    EXPECT_EQ(
        LockerError::of(LockerError::Kind::inviteSendFailed).recoverySuggestion(), u"Please try again.");
    // The limits are written out in these texts; the 20 here agrees with the member count at which
    // an invite preview reports itself full in the next test.
    EXPECT_EQ(LockerError::of(LockerError::Kind::lockerFull).details(), u"Locker has 20 members");
    EXPECT_EQ(LockerError::of(LockerError::Kind::joinedMaxLockers).details(), u"User has joined 10 lockers");

    // The language is passed as an argument, so this check does not have to switch the current
    // language and put it back.
    EXPECT_EQ(localizedIn(AppLanguage::esLatin, "Social", "appError.locker.lockerFull.title", "Locker full"),
        u"Casillero lleno");
}

TEST(Locker, SelfMembershipRolesAndPreviews)
{
    // Both members share one id on purpose, with different roles, to show which of them counts as
    // self.
    const QUuid me = QUuid::createUuid();
    Locker locker { QUuid::createUuid(), QStringLiteral("Deep work"), QStringLiteral("Ten chars or more"),
        { { me, QStringLiteral("me"), QString(), LockerRole::member, {} },
            { me, QStringLiteral("twin"), QString(), LockerRole::admin, {} } },
        {}, std::nullopt };
    // selfId is still nullopt, so there is no self member and no admin right, although the list
    // holds an admin.
    EXPECT_FALSE(locker.selfMember());
    EXPECT_FALSE(locker.isSelfAdmin());
    locker.selfId = me;
    EXPECT_EQ(locker.selfMember()->username, u"me");
    // The first member with the matching id wins: "me" is a plain member, so the admin role of
    // "twin" does not count.
    EXPECT_FALSE(locker.isSelfAdmin());

    EXPECT_EQ(lockerRoleFromString(QStringLiteral("Admin")), LockerRole::admin);
    EXPECT_EQ(lockerRoleFromString(QStringLiteral("Member")), LockerRole::member);
    // Role texts are matched with their capital letter, and a role such as "Member" is not
    // accepted as an invite status.
    EXPECT_FALSE(lockerRoleFromString(QStringLiteral("admin")));
    EXPECT_FALSE(lockerInviteStatusFromString(QStringLiteral("Member")));
    EXPECT_FALSE((LockerInvitePreview { {}, {}, {}, 19, LockerInvitePreview::Status::none }.isFull()));
    // Full means 20 members or more on the fourth value; 19 still leaves room.
    EXPECT_TRUE((LockerInvitePreview { {}, {}, {}, 20, LockerInvitePreview::Status::none }.isFull()));

    // Both ends of the range are allowed: 3 to 30 for names and, further down, 10 to 100 for
    // descriptions. The three emoji take six UTF-16 units in a QString, so they pass whether units
    // or visible characters are counted.
    struct Case
    {
        QString name;
        bool valid;
    } names[] = { { QString(2, u'a'), false }, { QString(3, u'a'), true }, { QString(30, u'a'), true },
        { QString(31, u'a'), false }, { QStringLiteral("🔥🔥🔥"), true } };
    for (const Case& c : names)
        EXPECT_EQ(LockerRules::isValidName(c.name), c.valid) << c.name.toStdString();
    EXPECT_FALSE(LockerRules::isValidDescription(QString(9, u'd')));
    EXPECT_TRUE(LockerRules::isValidDescription(QString(10, u'd')));
    EXPECT_TRUE(LockerRules::isValidDescription(QString(100, u'd')));
    EXPECT_FALSE(LockerRules::isValidDescription(QString(101, u'd')));
}

TEST(LockerChangeRecords, JsonKeys)
{
    const QUuid lockerId = QUuid::fromString(QStringLiteral("5e0f3c1a-2b4d-4e6f-8a9b-0c1d2e3f4a5b"));
    const QString lockerText = QStringLiteral("5E0F3C1A-2B4D-4E6F-8A9B-0C1D2E3F4A5B");
    // An update writes only the fields that are set: the description is nullopt and gets no key,
    // and the locker id is not part of the object either.
    EXPECT_EQ((UpdateLockerDto { lockerId, QStringLiteral("New"), std::nullopt }.toJson()),
        (QJsonObject { { QStringLiteral("name"), QStringLiteral("New") } }));
    // With nothing to change the object is empty, not filled with nulls.
    EXPECT_TRUE((UpdateLockerDto { lockerId, std::nullopt, std::nullopt }.toJson().isEmpty()));
    // Creating differs from updating: an empty description is still written, since the field is
    // not optional here.
    EXPECT_EQ((CreateLockerDto { QStringLiteral("n"), QString() }.toJson()),
        (QJsonObject {
            { QStringLiteral("name"), QStringLiteral("n") }, { QStringLiteral("description"), QString() } }));
    // Ids are written in upper case under snake_case keys; one id serves for both fields, so this
    // check would not notice the two being swapped.
    EXPECT_EQ((KickLockerMemberDto { lockerId, lockerId }.toJson()),
        (QJsonObject {
            { QStringLiteral("locker_id"), lockerText }, { QStringLiteral("member_id"), lockerText } }));
    EXPECT_EQ(
        DeleteLockerDto { lockerId }.toJson(), (QJsonObject { { QStringLiteral("locker_id"), lockerText } }));
    const Locker locker { lockerId, {}, {}, {}, {}, std::nullopt };
    const LockerInvite invite { QUuid::createUuid(), QStringLiteral("cy"), QString() };
    // Takes the locker's own id and the invite's userId; the user id is random, so mixing the two
    // up would fail the comparison.
    EXPECT_EQ(
        ModifyLockerInviteDto::from(locker, invite), (ModifyLockerInviteDto { lockerId, invite.userId }));
}
