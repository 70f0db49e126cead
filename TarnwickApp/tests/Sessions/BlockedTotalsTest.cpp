/*
 * Checks how finished lock sessions are summed into leaderboard rows, and where the leaderboard's
 * periods begin. The tests build sessions with a local helper, pass them with a fixed current time
 * to the totals function, and compare the returned rows, including their order. Two further tests
 * cover the steps around that sum: reducing a typed website to the host it is counted under, and
 * finding the local midnight that opens a period.
 */
#include "TarnwickApp/Sessions/BlockedTotals.h"

#include "TarnwickApp/tests/Sessions/SessionHarness.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using Target = BlockedTotal::Target;

namespace {

// Builds a completed session starting at 9:00. The end time gets 30 seconds beyond the requested
// minutes, so expected totals also show that part minutes are dropped. Website blocking is
// switched on only when websites are given.
LockSession ended(int minutes, QList<GroupApp> apps, QStringList websites,
    AppGroupBlockingType type = AppGroupBlockingType::block)
{
    LockSession s;
    s.id = QUuid::createUuid();
    s.blockType = type;
    s.apps = std::move(apps);
    s.websites = std::move(websites);
    s.blocksWebsites = !s.websites.isEmpty();
    s.startTime = at(9, 0);
    s.endTime = s.startTime.addSecs(qint64(minutes) * 60 + 30);
    s.outcome = LockSession::Outcome::completed;
    return s;
}

const GroupApp chat { QStringLiteral("com.example.chat"), QStringLiteral("Chat") };

} // namespace

TEST(BlockedTotals, AddsMinutesAndSessionsPerTarget)
{
    // The sessions last 40:30 and 20:30. The expected 60 for the app shows that seconds are cut
    // per session before adding, since the full durations would sum to 61 minutes.
    const auto rows = BlockedLeaderboard::totals(
        { ended(40, { chat }, { QStringLiteral("news.example") }), ended(20, { chat }, {}) }, at(12, 0));
    const QList<BlockedTotal> expected {
        { Target::app(chat.bundleID), QStringLiteral("Chat"), 60, 2 },
        { Target::site(QStringLiteral("news.example")), QStringLiteral("news.example"), 40, 1 },
    };
    EXPECT_EQ(rows, expected);
}

TEST(BlockedTotals, SkipsAllowListsAndCountsEachTargetOncePerSession)
{
    EXPECT_TRUE(BlockedLeaderboard::totals({}, at(12, 0)).isEmpty());
    EXPECT_TRUE(
        BlockedLeaderboard::totals({ ended(30, { chat }, {}, AppGroupBlockingType::allow) }, at(12, 0))
            .isEmpty());

    // Same bundle ID under another name, so it must merge with chat instead of making a second
    // row.
    const GroupApp renamed { chat.bundleID, QStringLiteral("Chat Pro") };
    // Both news entries reduce to one host and count once, while " / " reduces to nothing and
    // gives no row. The zero-minute session lasts 30 seconds: it adds no minutes but still raises
    // the app's session count, hence 10 and 2.
    const auto rows
        = BlockedLeaderboard::totals({ ended(10, { chat, renamed },
                                           { QStringLiteral("https://www.News.example/today"),
                                               QStringLiteral("news.example/"), QStringLiteral(" / ") }),
                                         ended(0, { renamed }, {}) },
            at(12, 0));
    ASSERT_EQ(rows.size(), 2);
    // Within one session the later name wins; across sessions the first session's name stays.
    EXPECT_EQ(rows.at(0), (BlockedTotal { Target::app(chat.bundleID), QStringLiteral("Chat Pro"), 10, 2 }));
    EXPECT_EQ(rows.at(1),
        (BlockedTotal {
            Target::site(QStringLiteral("news.example")), QStringLiteral("news.example"), 10, 1 }));
}

// Both apps have 15 minutes, so only the name can decide. Bravo is listed first and a
// case-sensitive comparison would also put "B" before "a"; alpha coming first rules out both
// orders.
TEST(BlockedTotals, TiesAreOrderedByNameIgnoringCase)
{
    const auto rows
        = BlockedLeaderboard::totals({ ended(15,
                                         { { QStringLiteral("b.app"), QStringLiteral("Bravo") },
                                             { QStringLiteral("a.app"), QStringLiteral("alpha") } },
                                         {}) },
            at(12, 0));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).name, QStringLiteral("alpha"));
    EXPECT_EQ(rows.at(1).name, QStringLiteral("Bravo"));
}

TEST(BlockedTotals, NormalisesWebsiteEntries)
{
    const struct
    {
        const char* entry;
        const char* host;
    } cases[] = {
        { "HTTPS://WWW.Example.com/path/", "example.com" },
        { "http://example.com", "example.com" },
        { "www.www.example.com", "www.example.com" },
        { "  example.com/  ", "example.com" },
        { "example.com/a/b", "example.com" },
        { "/ / /", "" },
        { "", "" },
        { "mail.example.com", "mail.example.com" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(BlockedLeaderboard::normalizedHost(QString::fromUtf8(c.entry)), QString::fromUtf8(c.host));
    }
}

TEST(LeaderboardRanges, StartAtMidnightOfTheirPeriod)
{
    const UserCalendar calendar { QTimeZone(QByteArrayLiteral("Europe/Madrid")), Qt::Monday };
    const QDateTime wednesday = QDateTime(QDate(2027, 3, 17), QTime(15, 30), calendar.timeZone);
    // Expected values are midnights in the calendar's own zone, not in UTC or the machine's zone.
    auto local = [&](QDate date) { return QDateTime(date, QTime(0, 0), calendar.timeZone); };
    EXPECT_EQ(leaderboardStartDate(LeaderboardRange::today, wednesday, calendar), local(QDate(2027, 3, 17)));
    EXPECT_EQ(leaderboardStartDate(LeaderboardRange::week, wednesday, calendar), local(QDate(2027, 3, 15)));
    EXPECT_EQ(leaderboardStartDate(LeaderboardRange::month, wednesday, calendar), local(QDate(2027, 3, 1)));
    EXPECT_EQ(leaderboardStartDate(LeaderboardRange::year, wednesday, calendar), local(QDate(2027, 1, 1)));

    // Only the first weekday changes: the same Wednesday now belongs to a week that opened on
    // Sunday the 14th instead of Monday the 15th.
    const UserCalendar sundayFirst { calendar.timeZone, Qt::Sunday };
    EXPECT_EQ(
        leaderboardStartDate(LeaderboardRange::week, wednesday, sundayFirst), local(QDate(2027, 3, 14)));
    EXPECT_EQ(leaderboardRangeFromString(QStringLiteral("week")), LeaderboardRange::week);
    EXPECT_FALSE(leaderboardRangeFromString(QStringLiteral("Week")));
}
