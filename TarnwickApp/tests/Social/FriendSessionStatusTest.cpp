/*
 * Pins down how a friend's session turns into the status shown for today, and how lengths are
 * written out. The helpers build finished or running sessions on days of January 2027, which go to
 * FriendSessionStatus::of together with an explicit current time and time zone. Nothing reads the
 * system clock, so results depend only on the values in each case. A status exists only if the
 * session is still going or ended today; its text then comes from formattedDuration.
 */
#include "TarnwickApp/Social/FriendSessionStatus.h"

#include "TarnwickApp/Calendar/FormattedDuration.h"

#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

const QTimeZone kZone = QTimeZone::utc();

QDateTime at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2027, 1, day), QTime(hour, minute, second), Qt::UTC);
}

// "Today" is 15 January 2027 in every case below.
const QDateTime kNow = at(15, 10, 0);

SocialSessionEntry completed(QDateTime start, QDateTime end, bool appLock = false)
{
    return SocialSessionEntry(start, end, std::nullopt,
        appLock ? SocialSessionType::appLock() : SocialSessionType::tarnwick(), ItemCategory::phone,
        std::nullopt);
}

// The goal is in minutes. With one, the session counts as finished once start plus goal is
// reached, even though no end was recorded.
SocialSessionEntry running(QDateTime start, std::optional<int> goal, bool appLock = false)
{
    return SocialSessionEntry(start, std::nullopt, goal,
        appLock ? SocialSessionType::appLock() : SocialSessionType::tarnwick(), ItemCategory::phone,
        std::nullopt);
}

using StatusKind = FriendSessionStatus::Kind;
using StatusType = FriendSessionStatus::Type;

struct StatusCase
{
    const char* name;
    SocialSessionEntry entry;
    QDateTime now;
    std::optional<StatusKind> kind; // none: no status today
    // Compared only for finished cases; ongoing ones are checked by their start time instead.
    qint64 minutes = 0; // the finished length
    StatusType type = StatusType::tarnwick;
};

} // namespace

TEST(FriendSessionStatusTest, DerivesTheStatusOfToday)
{
    // The day of the end decides, not that of the start: 23:30 to 00:20 counts today with 50
    // minutes, an end at 23:59 yesterday gives nothing. Seconds are cut off, so 59m59s is 59. A
    // goal of 60 from 08:00 is still ongoing at 08:59 and finished exactly at 09:00. From 23:30 it
    // ends at 00:30 today, and the length stays 60 however late it is now.
    const StatusCase cases[] = {
        { "across midnight", completed(at(14, 23, 30), at(15, 0, 20)), kNow, StatusKind::finished, 50 },
        { "ended yesterday", completed(at(14, 22, 0), at(14, 23, 59)), kNow, std::nullopt },
        { "59m59s", completed(at(15, 8, 0), at(15, 8, 59, 59)), kNow, StatusKind::finished, 59 },
        { "ends before start", completed(at(15, 9, 0), at(15, 8, 0)), kNow, StatusKind::finished, -60 },
        { "goal ahead", running(at(15, 8, 0), 60), at(15, 8, 59), StatusKind::ongoing },
        { "goal passed today", running(at(15, 8, 0), 60), at(15, 9, 0), StatusKind::finished, 60 },
        { "goal passed after midnight", running(at(14, 23, 30), 60), kNow, StatusKind::finished, 60 },
        { "goal passed yesterday", running(at(14, 20, 0), 60), kNow, std::nullopt },
        { "open-ended for days", running(at(12, 7, 0), std::nullopt), kNow, StatusKind::ongoing },
        { "zero goal", running(at(15, 9, 0), 0), kNow, StatusKind::finished, 0 },
        { "app lock without data", running(at(15, 9, 0), std::nullopt, true), kNow, StatusKind::ongoing, 0,
            StatusType::applock },
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto status = FriendSessionStatus::of(c.entry, c.now, kZone);
        // Ends the test on a mismatch, so c.kind is safe to dereference below.
        ASSERT_EQ(status.has_value(), c.kind.has_value());
        if (!status)
            continue;
        EXPECT_EQ(status->kind, *c.kind);
        EXPECT_EQ(status->type, c.type);
        if (status->kind == StatusKind::finished)
            EXPECT_EQ(status->durationMinutes, c.minutes);
        else
            EXPECT_EQ(status->startTime, c.entry.startTime());
    }
}

TEST(FriendSessionStatusTest, OngoingLengthCountsWholeMinutesAndNeverGoesBelowZero)
{
    // From the 12th at 07:55 to the 15th at 07:55 is three days, and 10:00 is 2h 5m later.
    const auto days = FriendSessionStatus::of(running(at(12, 7, 55), std::nullopt), kNow, kZone);
    EXPECT_EQ(days->durationText(kNow), QStringLiteral("3d 2h 5m"));
    // Thirty seconds round down to nothing; another thirty make the first full minute.
    const auto fresh = FriendSessionStatus::of(running(at(15, 9, 59, 30), std::nullopt), kNow, kZone);
    EXPECT_EQ(fresh->durationText(kNow), formattedDuration(0));
    EXPECT_EQ(fresh->durationText(kNow.addSecs(30)), QStringLiteral("1m"));
    // A start five minutes in the future, as with clocks that disagree, would give -5 and must
    // show as zero.
    const auto skewed = FriendSessionStatus::of(running(at(15, 10, 5), std::nullopt), kNow, kZone);
    EXPECT_EQ(skewed->durationText(kNow), formattedDuration(0));
}

TEST(FriendSessionStatusTest, LabelsNameTheTypeAndState)
{
    // An app lock session is called "key" in the label.
    const auto key = FriendSessionStatus::of(running(at(15, 9, 0), std::nullopt, true), kNow, kZone);
    EXPECT_EQ(key->label(), QStringLiteral("ongoing key session"));
    const auto done = FriendSessionStatus::of(completed(at(15, 8, 0), at(15, 9, 0)), kNow, kZone);
    EXPECT_EQ(done->label(), QStringLiteral("finished tarnwick session"));
    EXPECT_EQ(done->durationText(kNow), QStringLiteral("1h"));
}

TEST(FormattedDurationTest, ShowsOnlyTheUnitsThatAreNotZero)
{
    // Minutes split into days of 1440, hours of 60 and the rest: 1565 is 1440 + 120 + 5, so 1d 2h
    // 5m. A zero unit in the middle is left out too, as 1441 shows, and only a total of zero or
    // less prints "0m".
    const std::pair<int, const char*> cases[]
        = { { -5, "0m" }, { 0, "0m" }, { 59, "59m" }, { 60, "1h" }, { 61, "1h 1m" }, { 1440, "1d" },
              { 1500, "1d 1h" }, { 1441, "1d 1m" }, { 1501, "1d 1h 1m" }, { 1565, "1d 2h 5m" } };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(formattedDuration(minutes), QString::fromLatin1(text)) << minutes;
}
