/*
 * Checks the rules that work on plain time limit data, with no service, storage or timers
 * involved. The first group covers one day: how many seconds a limit allows, when it is spent,
 * which warning is due, and what coverage is recorded. The second covers changes over time: a
 * stricter edit applies at once, a looser one waits in the pending list, and the roll-over applies
 * it once its day has come. The rules take the state by reference and report through their return
 * value, so many tests check both. Most cases sit on friday(), which is 2027-01-15.
 */
#include "TarnwickApp/TimeLimits/TimeLimitChangeRules.h"
#include "TarnwickApp/TimeLimits/TimeLimitDayRules.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TimeLimitTestSupport.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Fixed to UTC so that day boundaries fall at midnight of the times written in the tests, whatever
// zone the machine runs in.
const UserCalendar calendar = utcCalendar();

// Builds a group with one app and the given sites. Each call makes a new id, so two groups from
// here are never the same group, even with equal contents.
AppGroup group(QStringList websites, AppGroupBlockingType type = AppGroupBlockingType::block)
{
    AppGroup g;
    g.id = QUuid::createUuid();
    g.name = QStringLiteral("Social");
    g.blockType = type;
    g.apps = { { QStringLiteral("com.example.chat"), QStringLiteral("Chat") } };
    g.websites = std::move(websites);
    g.blocksWebsites = true;
    return g;
}

} // namespace

TEST(TimeLimitDayRules, DayKeysFollowTheCalendar)
{
    EXPECT_EQ(timeLimitDayKey(on(QDate(2026, 3, 7)), calendar), QStringLiteral("2026-03-07"));
    // Day keys are compared as plain strings elsewhere, which gives date order only because year,
    // month and day are zero-padded and run from largest to smallest unit.
    EXPECT_LT(QStringLiteral("2026-02-28"), QStringLiteral("2026-03-07"));
    EXPECT_LT(QStringLiteral("2026-03-07"), QStringLiteral("2026-03-10"));
    // One minute before New Year, so day, month and year must all carry over.
    EXPECT_EQ(tomorrowDayKey(on(QDate(2026, 12, 31), 23, 59), calendar), QStringLiteral("2027-01-01"));
    // 23:30 UTC is already the next day two hours east.
    const UserCalendar east { QTimeZone("Europe/Athens"), Qt::Monday };
    EXPECT_EQ(timeLimitDayKey(friday(23, 30), east), QStringLiteral("2027-01-16"));
    // Weekdays are numbered from Sunday as 1, so Friday is 6 and Saturday 7. The weekday sets in
    // the limits below use the same numbers.
    EXPECT_EQ(calendarWeekday(friday(), calendar), 6);
    EXPECT_EQ(calendarWeekday(on(QDate(2027, 1, 17)), calendar), 1);
}

TEST(TimeLimitDayRules, AllowanceUsesTheWeekendBudgetAndTheDaysExtraMinutes)
{
    // With 60 minutes on weekdays and 120 at weekends, Saturday and Sunday allow 120 * 60 = 7200 s
    // and Monday 3600 s. Without a weekend amount, Saturday falls back to the ordinary minutes.
    TimeLimit limit = makeLimit(60);
    limit.weekendMinutes = 120;
    const QDateTime saturday = on(QDate(2027, 1, 16));
    const QDateTime sunday = on(QDate(2027, 1, 17));
    const QDateTime monday = on(QDate(2027, 1, 18));
    EXPECT_EQ(allowanceSeconds({}, limit, saturday, calendar), 7200.0);
    EXPECT_EQ(allowanceSeconds({}, limit, sunday, calendar), 7200.0);
    EXPECT_EQ(allowanceSeconds({}, limit, monday, calendar), 3600.0);
    limit.weekendMinutes.reset();
    EXPECT_EQ(allowanceSeconds({}, limit, saturday, calendar), 3600.0);

    // Extra minutes belong to the day of their record: Friday gets (60 + 10) * 60 = 4200 s, while
    // Saturday stays at 3600 s.
    TimeLimitDay extra = usedDay(limit, 0);
    extra.extraMinutes = 10;
    EXPECT_EQ(allowanceSeconds({ extra }, limit, friday(), calendar), 4200.0);
    EXPECT_EQ(allowanceSeconds({ extra }, limit, saturday, calendar), 3600.0);

    // Monday only, so on Friday the limit has no allowance at all. That differs from an allowance
    // of zero: however much was used, the limit does not count as spent.
    limit.weekdays = { 2 };
    EXPECT_EQ(allowanceSeconds({}, limit, friday(), calendar), std::nullopt);
    EXPECT_FALSE(limitIsSpent({ usedDay(limit, 99999) }, limit, friday(), calendar, 0));
    // Friday is in the set again, so the missing allowance now comes from the limit being off.
    limit.weekdays = { 6 };
    limit.isActive = false;
    EXPECT_EQ(allowanceSeconds({}, limit, friday(), calendar), std::nullopt);
}

TEST(TimeLimitDayRules, SpentCountsPendingSecondsAndNeverAfterAnExit)
{
    // Seconds counted but not yet written are added to the stored ones, and reaching the allowance
    // exactly is enough: 3599.5 + 0.5 = 3600 is spent.
    const TimeLimit limit = makeLimit(60);
    EXPECT_FALSE(limitIsSpent({ usedDay(limit, 3599.5) }, limit, friday(), calendar, 0));
    EXPECT_TRUE(limitIsSpent({ usedDay(limit, 3599.5) }, limit, friday(), calendar, 0.5));
    EXPECT_TRUE(limitIsSpent({ usedDay(limit, 4000) }, limit, friday(), calendar, 0));
    // An exit outweighs the used seconds for its day, so 4000 of 3600 s is neither spent nor due a
    // warning. The next day has no such record and starts without the exit.
    TimeLimitDay lifted = usedDay(limit, 4000);
    lifted.exitUsed = true;
    EXPECT_FALSE(limitIsSpent({ lifted }, limit, friday(), calendar, 0));
    EXPECT_EQ(dueHeadsUp({ lifted }, limit, friday(), calendar, 0), std::nullopt);
    EXPECT_TRUE(exitUsedOnDay({ lifted }, limit.id, friday(), calendar));
    EXPECT_FALSE(exitUsedOnDay({ lifted }, limit.id, on(QDate(2027, 1, 16)), calendar));
}

TEST(TimeLimitDayRules, HeadsUpTable)
{
    // One row is a budget, the day's stored and pending seconds, the thresholds already announced,
    // the extra minutes, and the threshold in minutes that should be due.
    struct Case
    {
        qint64 minutes;
        double used;
        double pending;
        QSet<qint64> warned;
        qint64 extraMinutes;
        std::optional<qint64> expected;
    };
    // A threshold is due once the time left is no more than that many minutes. Of 3600 s, 3300
    // used leaves 300 and gives 5, 3299 leaves 301 and gives none, and 3550 leaves 50 and gives 1.
    // Five extra minutes raise the allowance to 3900, so 3300 used leaves 600 and nothing is due.
    // A threshold as long as the whole budget is skipped.
    const Case cases[] = {
        { 60, 3300, 0, {}, 0, 5 }, { 60, 3300.5, 0, {}, 0, 5 }, { 60, 3299, 0, {}, 0, std::nullopt },
        { 60, 3200, 100, {}, 0, 5 }, // pending seconds count
        { 60, 3550, 0, {}, 0, 1 }, // the smallest due threshold
        { 60, 3550, 0, { 5 }, 0, 1 }, { 60, 3550, 0, { 5, 1 }, 0, std::nullopt },
        { 60, 3300, 0, { 5 }, 0, std::nullopt },
        { 60, 3600, 0, {}, 0, std::nullopt }, // spent, not a heads-up
        { 60, 3300, 0, {}, 5, std::nullopt }, // more time was granted
        { 5, 0, 0, {}, 0, std::nullopt }, // 300 s never gets the 5-minute one
        { 5, 240, 0, {}, 0, 1 }, { 1, 30, 0, {}, 0, std::nullopt }, // a 1-minute budget gets none
    };
    for (const Case& c : cases) {
        const TimeLimit limit = makeLimit(c.minutes);
        TimeLimitDay record = usedDay(limit, c.used);
        record.warned = c.warned;
        record.extraMinutes = c.extraMinutes;
        EXPECT_EQ(dueHeadsUp({ record }, limit, friday(), calendar, c.pending), c.expected)
            << c.minutes << " min, " << c.used << " used, " << c.pending << " pending";
    }
}

TEST(TimeLimitDayRules, MarkingAHeadsUpMarksTheLargerThresholdsToo)
{
    const TimeLimit limit = makeLimit(60);
    TimeLimitsState state { { limit }, {}, {} };
    // There is no record for the day yet, so marking has to create one.
    markWarned(state, limit.id, 1, friday(), calendar);
    ASSERT_EQ(state.days.size(), 1);
    // If marking 1 left 5 unmarked, the 5-minute warning would still be due at 50 s left and would
    // come after the 1-minute one.
    EXPECT_EQ(state.days.at(0).warned, (QSet<qint64> { 5, 1 }));
    EXPECT_EQ(dueHeadsUp(state.days, limit, friday(), calendar, 3550), std::nullopt);

    // The other direction must not hold: after the 5-minute warning the 1-minute one is still to
    // come.
    TimeLimitsState other { { limit }, {}, {} };
    markWarned(other, limit.id, 5, friday(), calendar);
    EXPECT_EQ(other.days.at(0).warned, (QSet<qint64> { 5 }));
}

TEST(TimeLimitDayRules, MoreTimeOnlyForASpentSoftLimit)
{
    const TimeLimit soft = makeLimit(60);
    const TimeLimit strict = makeLimit(60, TimeLimitMode::strict);
    TimeLimitsState state { { soft, strict }, {}, { usedDay(soft, 3600), usedDay(strict, 3600) } };
    // Kept for comparison, since a refused request must leave the whole state as it was, not
    // merely return false.
    const TimeLimitsState before = state;
    EXPECT_FALSE(addMoreTime(state, strict.id, friday(), calendar));
    EXPECT_FALSE(addMoreTime(state, QUuid::createUuid(), friday(), calendar));
    EXPECT_EQ(state, before);

    EXPECT_TRUE(addMoreTime(state, soft.id, friday(), calendar));
    EXPECT_FALSE(addMoreTime(state, soft.id, friday(), calendar)); // not spent any more
    // The first grant made the allowance 3900 s, so usage has to reach that before a second is
    // given. Two grants of 5 minutes add up to 10 extra minutes and 2 extensions.
    state.days[0].secondsUsed = 3900;
    EXPECT_TRUE(addMoreTime(state, soft.id, friday(), calendar));
    EXPECT_EQ(state.days.at(0).extraMinutes, 10);
    EXPECT_EQ(state.days.at(0).extensions, 2);
}

TEST(TimeLimitDayRules, CoverageIsRecordedForTheRestOfTheDay)
{
    const TimeLimit limit = makeLimit(60);
    // The site is written with scheme, capitals, www and a path, to show that coverage keeps the
    // bare lower-case host.
    AppGroup social = group({ QStringLiteral("https://WWW.Video.Example/watch"), QStringLiteral(" /") });
    const TimeLimitCoverage coverage = timeLimitCoverage(social);
    EXPECT_EQ(coverage.apps, (QSet<QString> { QStringLiteral("com.example.chat") }));
    EXPECT_EQ(coverage.sites, (QSet<QString> { QStringLiteral("video.example"), QString() }));
    EXPECT_EQ(timeLimitCoverage(group({}, AppGroupBlockingType::allow)), TimeLimitCoverage {});
    EXPECT_EQ(timeLimitCoverage(std::nullopt), TimeLimitCoverage {});

    // A missing group or an allow-type group covers nothing, and then not even an empty day record
    // may appear.
    TimeLimitsState state { { limit }, {}, {} };
    EXPECT_FALSE(recordCoverage(state, limit.id, std::nullopt, friday(), calendar));
    EXPECT_FALSE(recordCoverage(state, limit.id, group({}, AppGroupBlockingType::allow), friday(), calendar));
    EXPECT_TRUE(state.days.isEmpty());
    // True means that something was added to the record. The same group again adds nothing and
    // returns false, so a caller can tell whether there is anything to store.
    EXPECT_TRUE(recordCoverage(state, limit.id, social, friday(), calendar));
    EXPECT_FALSE(recordCoverage(state, limit.id, social, friday(), calendar));
    // Coverage only grows during a day. Taking the app out of the group does not take it out of
    // the record, so leaving the group does not end the counting early.
    social.apps.clear();
    EXPECT_FALSE(recordCoverage(state, limit.id, social, friday(), calendar));
    EXPECT_TRUE(state.days.at(0).coveredApps.contains(QStringLiteral("com.example.chat")));
    EXPECT_TRUE(dayRecord(state.days, limit.id, on(QDate(2027, 1, 16)), calendar).coveredApps.isEmpty());
}

TEST(TimeLimitDayRules, HostsAgainstGroupWebsites)
{
    const AppGroup allowed = group({ QStringLiteral("docs.example"), QString() });
    // A host belongs to a listed site when it equals it or ends in a dot followed by it, ignoring
    // case. Hence team.docs.example is inside, but mydocs.example, which merely shares the ending,
    // is outside.
    EXPECT_FALSE(hostOutsideGroup(QStringLiteral("docs.example"), allowed));
    EXPECT_FALSE(hostOutsideGroup(QStringLiteral("Team.Docs.Example"), allowed));
    EXPECT_TRUE(hostOutsideGroup(QStringLiteral("example"), allowed)); // a parent domain still counts
    EXPECT_TRUE(hostOutsideGroup(QStringLiteral("mydocs.example"), allowed));
    EXPECT_TRUE(hostOutsideGroup(QStringLiteral("docs.example"), group({})));
}

// ----- change rules -------------------------------------------------------------------------------

TEST(TimeLimitChangeRules, SaveTable)
{
    // One row is an edit to a 60-minute limit for weekdays 2 and 3, what should hold today, and
    // whether the rest waits for tomorrow.
    struct Case
    {
        const char* name;
        std::function<void(TimeLimit&)> edit;
        std::function<void(TimeLimit&)> todayExpected; // applied to the stored version
        bool waits;
    };
    // Makes a function that assigns one field through a pointer to member. The value is captured
    // when the row is built, so a random group id stays the same for the whole row.
    const auto set = [](auto member, auto value) { return [=](TimeLimit& l) { l.*member = value; }; };
    const Case cases[] = {
        { "fewer minutes", set(&TimeLimit::minutes, qint64(30)), set(&TimeLimit::minutes, qint64(30)),
            false },
        { "more minutes", set(&TimeLimit::minutes, qint64(90)), [](TimeLimit&) {}, true },
        { "more weekdays", set(&TimeLimit::weekdays, QSet<qint64> { 2, 3, 4 }),
            set(&TimeLimit::weekdays, QSet<qint64> { 2, 3, 4 }), false },
        { "fewer weekdays", set(&TimeLimit::weekdays, QSet<qint64> { 2 }), [](TimeLimit&) {}, true },
        { "soft to strict", set(&TimeLimit::mode, TimeLimitMode::strict),
            set(&TimeLimit::mode, TimeLimitMode::strict), false },
        { "turned off", set(&TimeLimit::isActive, false), [](TimeLimit&) {}, true },
        { "smaller weekend", set(&TimeLimit::weekendMinutes, std::optional<qint64>(20)),
            set(&TimeLimit::weekendMinutes, std::optional<qint64>(20)), false },
        { "weekend equal to minutes", set(&TimeLimit::weekendMinutes, std::optional<qint64>(60)),
            [](TimeLimit&) {}, false },
        { "another group", set(&TimeLimit::groupId, QUuid::createUuid()), [](TimeLimit&) {}, true },
        { "lower minutes, fewer days",
            [](TimeLimit& l) {
                l.minutes = 30;
                l.weekdays = { 2 };
            },
            set(&TimeLimit::minutes, qint64(30)), true },
    };
    for (const Case& c : cases) {
        TimeLimit stored = makeLimit(60);
        stored.weekdays = { 2, 3 };
        TimeLimitsState state { { stored }, {}, {} };
        TimeLimit edited = stored;
        c.edit(edited);
        TimeLimit today = stored;
        c.todayExpected(today);

        // The return value says whether part of the edit waits. Today's version takes the stricter
        // side field by field: with 30 minutes on day 2 alone, today gets the 30 minutes but keeps
        // days 2 and 3.
        EXPECT_EQ(timeLimitSaveRule(state, edited, friday(), calendar), c.waits) << c.name;
        EXPECT_EQ(state.limits, QList<TimeLimit> { today }) << c.name;
        if (c.waits) {
            ASSERT_EQ(state.pending.size(), 1) << c.name;
            // The waiting entry holds the complete edit, not only its looser part, so it can
            // replace the stored limit as a whole.
            EXPECT_EQ(state.pending.at(0).limit, edited) << c.name;
            EXPECT_EQ(state.pending.at(0).fromDay, QStringLiteral("2027-01-16")) << c.name;
        } else {
            EXPECT_TRUE(state.pending.isEmpty()) << c.name;
        }
    }
}

TEST(TimeLimitChangeRules, NewAndSwitchedOffLimitsChangeAtOnce)
{
    struct Case
    {
        const char* name;
        QDateTime createdAt;
        bool isActive;
        bool waits;
    };
    // A limit younger than 900 s can still be loosened or deleted at once, and the border itself
    // counts as old. A limit that is off restricts nothing, so its age does not matter.
    const Case cases[] = {
        { "created 899 s ago", friday(10, 0).addSecs(-899), true, false },
        { "created 900 s ago", friday(10, 0).addSecs(-900), true, true },
        { "switched off, old", friday(8, 0), false, false },
        // A clock set back must not make an old limit new again.
        { "created in the future", friday(10, 0).addSecs(60), true, true },
    };
    for (const Case& c : cases) {
        TimeLimit stored = makeLimit(60, TimeLimitMode::soft, QUuid::createUuid(), c.createdAt);
        stored.isActive = c.isActive;
        TimeLimitsState state { { stored }, {}, {} };
        // Doubling the minutes is a looser edit, which would wait if the limit were neither new
        // nor off.
        TimeLimit doubled = stored;
        doubled.minutes = 120;
        EXPECT_EQ(timeLimitSaveRule(state, doubled, friday(10, 0), calendar), c.waits) << c.name;
        EXPECT_EQ(state.limits.at(0).minutes, c.waits ? 60 : 120) << c.name;

        // Deleting follows the same rule from a new copy of the state. An immediate deletion also
        // takes the limit's day records, while a waiting one leaves limit and records in place.
        TimeLimitsState deleting { { stored }, {}, { usedDay(stored, 10) } };
        EXPECT_EQ(timeLimitDeleteRule(deleting, stored.id, friday(10, 0), calendar), c.waits) << c.name;
        EXPECT_EQ(deleting.limits.size(), c.waits ? 1 : 0) << c.name;
        EXPECT_EQ(deleting.days.size(), c.waits ? 1 : 0) << c.name;
    }
}

TEST(TimeLimitChangeRules, NewLimitsAreAppendedAndOneChangeWaitsPerLimit)
{
    TimeLimitsState state;
    // There is no earlier version to compare with, so even a limit that starts switched off is
    // stored at once. A weekend amount equal to the ordinary minutes is stored as none.
    TimeLimit fresh = makeLimit(60, TimeLimitMode::strict);
    fresh.isActive = false;
    fresh.weekendMinutes = 60;
    EXPECT_FALSE(timeLimitSaveRule(state, fresh, friday(), calendar));
    ASSERT_EQ(state.limits.size(), 1);
    EXPECT_EQ(state.limits.at(0).weekendMinutes, std::nullopt);

    TimeLimit stored = makeLimit(60);
    state = { { stored }, {}, {} };
    TimeLimit more = stored;
    more.minutes = 120;
    EXPECT_TRUE(timeLimitSaveRule(state, more, friday(), calendar));
    // The second edit replaces the waiting one rather than queuing behind it: 90 is waiting, not
    // 120, and today's 60 stays.
    more.minutes = 90;
    EXPECT_TRUE(timeLimitSaveRule(state, more, friday(), calendar));
    ASSERT_EQ(state.pending.size(), 1);
    EXPECT_EQ(state.pending.at(0).limit->minutes, 90);
    EXPECT_EQ(state.limits.at(0).minutes, 60);
    // Nowhere looser than today's version: the waiting change goes.
    EXPECT_FALSE(timeLimitSaveRule(state, stored, friday(), calendar));
    EXPECT_TRUE(state.pending.isEmpty());

    EXPECT_FALSE(timeLimitDeleteRule(state, QUuid::createUuid(), friday(), calendar));
    // A waiting deletion is a pending entry without a limit, which tells it apart from a waiting
    // edit.
    EXPECT_TRUE(timeLimitDeleteRule(state, stored.id, friday(), calendar));
    EXPECT_EQ(state.pendingChange(stored.id)->limit, std::nullopt);
}

TEST(TimeLimitChangeRules, StricterCombinationOfWeekendAmounts)
{
    TimeLimit stored = makeLimit(60);
    stored.weekendMinutes = 30;
    TimeLimit edited = stored;
    edited.weekendMinutes.reset(); // loosens the weekend to 60
    // Amounts are compared as they take effect. The edit has no weekend amount, so its weekend is
    // 60, and the stored 30 is the stricter one.
    const TimeLimit combined = stricterTimeLimit(stored, edited);
    EXPECT_EQ(combined.weekendMinutes, 30);
    // Now the edit allows 20 on every day. That is below the stored 60 and 30, and a weekend equal
    // to the ordinary minutes needs no amount of its own.
    edited.minutes = 20;
    EXPECT_EQ(stricterTimeLimit(stored, edited).weekendMinutes, std::nullopt); // 20 both ways
}

TEST(TimeLimitChangeRules, RollOverTable)
{
    const TimeLimit limit = makeLimit(60);
    TimeLimit edited = limit;
    edited.minutes = 120;
    struct Case
    {
        const char* name;
        QList<PendingTimeLimitChange> pending;
        QDateTime at;
        QList<TimeLimit> limits;
        qsizetype pendingLeft;
        bool changed;
    };
    // A change is due once its first day is today or earlier, so one that was missed still applies
    // on the next run. When two are due for one limit, the later day decides: the deletion from
    // the 15th wins over the edit from the 14th.
    const Case cases[] = {
        { "nothing due", {}, friday(), { limit }, 0, false },
        { "edit on the same day", { { limit.id, edited, QStringLiteral("2027-01-16") } }, friday(23, 59),
            { limit }, 1, false },
        { "edit the next day", { { limit.id, edited, QStringLiteral("2027-01-16") } }, on(QDate(2027, 1, 16)),
            { edited }, 0, true },
        { "deletion three days late", { { limit.id, std::nullopt, QStringLiteral("2027-01-13") } }, friday(),
            {}, 0, true },
        { "later change wins",
            { { limit.id, edited, QStringLiteral("2027-01-14") },
                { limit.id, std::nullopt, QStringLiteral("2027-01-15") } },
            friday(), {}, 0, true },
    };
    for (const Case& c : cases) {
        TimeLimitsState state { { limit }, c.pending, { usedDay(limit, 5) } };
        EXPECT_EQ(timeLimitRollOver(state, c.at, calendar), c.changed) << c.name;
        EXPECT_EQ(state.limits, c.limits) << c.name;
        EXPECT_EQ(state.pending.size(), c.pendingLeft) << c.name;
        // The day records go together with a deleted limit and stay when it is only edited.
        EXPECT_EQ(state.days.size(), c.limits.isEmpty() ? 0 : 1) << c.name;
    }
}

TEST(TimeLimitChangeRules, RollOverKeepsFourteenDaysOfRecords)
{
    const TimeLimit limit = makeLimit(60);
    // Seen from 20 March, the 6th is exactly 14 days back and stays, while the 5th goes. The
    // record for the 21st, a day still ahead, is kept as well.
    TimeLimitsState state { { limit }, {},
        { usedDay(limit, 1, QStringLiteral("2026-03-05")), usedDay(limit, 1, QStringLiteral("2026-03-06")),
            usedDay(limit, 1, QStringLiteral("2026-03-21")) } };
    EXPECT_TRUE(timeLimitRollOver(state, on(QDate(2026, 3, 20)), calendar));
    ASSERT_EQ(state.days.size(), 2);
    EXPECT_EQ(state.days.at(0).day, QStringLiteral("2026-03-06"));
    // A second run on the same day finds nothing to do, so the return value can decide whether to
    // store.
    EXPECT_FALSE(timeLimitRollOver(state, on(QDate(2026, 3, 20)), calendar));
}
