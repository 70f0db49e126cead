/*
 * Checks how weekdays, minutes and dates become text, and how the TimePill functions turn typed or
 * stepped values back into a minute of the day. Two settings of the whole process affect the
 * words, the program's language and the default locale, so tests that read words create an English
 * object first, and a test that switches language sets English again before it ends. Day names
 * follow the program's language, while clock times follow the user's locale held in the context.
 * The TimePill functions work on plain minutes and need neither setting.
 */
#include "TarnwickApp/Schedules/ScheduleText.h"

#include "SchedulesScreensSamples.h"
#include "TarnwickApp/Schedules/TimePill.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Gives a 24-hour clock and puts the day before the month, which the expected texts rely on.
const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);

TimePill::Texts typed(const char* hour, const char* minute)
{
    return { QString::fromUtf8(hour), QString::fromUtf8(minute) };
}

ScheduleTextContext context(Qt::DayOfWeek firstDay = Qt::Monday)
{
    // The context is fixed at Friday 10:00 UTC; only the first day of the week varies between
    // tests.
    return ScheduleTextContext::at(friday(10, 0), UserCalendar { QTimeZone::utc(), firstDay }, kBritish);
}

SessionSchedule window(qint64 start, qint64 length)
{
    // Only the start and length are set, as the time range text needs no weekdays or group.
    SessionSchedule schedule;
    schedule.startMinute = start;
    schedule.durationMinutes = length;
    return schedule;
}

} // namespace

TEST(ScheduleTextTest, WeekdaySetsInWords)
{
    // The constructor changes settings of the whole process and nothing restores them at the end
    // of the scope, so each test that needs English makes its own.
    English english;
    struct Case
    {
        QSet<qint64> days;
        Qt::DayOfWeek firstDay;
        QString expected;
    };
    // "Weekdays" and "Weekends" are tried with different first days, as these names depend on the
    // set and not on the order of the week.
    const Case cases[] = {
        { { 1, 2, 3, 4, 5, 6, 7 }, Qt::Monday, QStringLiteral("Every day") },
        { { 2, 3, 4, 5, 6 }, Qt::Sunday, QStringLiteral("Weekdays") },
        { { 1, 7 }, Qt::Monday, QStringLiteral("Weekends") },
        { { 7 }, Qt::Monday, QStringLiteral("Sat") },
        { {}, Qt::Monday, QString() },
        // The week's order decides where Sunday goes.
        { { 1, 2 }, Qt::Monday, QStringLiteral("Mon and Sun") },
        { { 1, 2 }, Qt::Sunday, QStringLiteral("Sun and Mon") },
        { { 2, 4, 6 }, Qt::Monday, QStringLiteral("Mon, Wed and Fri") },
        // A number outside the week is never named, and spoils "Every day".
        { { 0, 1, 2, 3, 4, 5, 6, 7 }, Qt::Sunday, QStringLiteral("Sun, Mon, Tue, Wed, Thu, Fri and Sat") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(weekdaysText(c.days, context(c.firstDay)), c.expected) << c.expected.toStdString();
}

TEST(ScheduleTextTest, RangesMarkOnlyWindowsThatEndAfterMidnight)
{
    English english;
    EXPECT_EQ(scheduleTimeRangeText(window(540, 180), context()), QStringLiteral("09:00 \u2013 12:00"));
    // 1320 + 120 = 1440 is exactly midnight and gets no mark. With 121 minutes the end is 1441,
    // shown as 00:01 on the next day.
    EXPECT_EQ(scheduleTimeRangeText(window(1320, 120), context()), QStringLiteral("22:00 \u2013 00:00"));
    EXPECT_EQ(
        scheduleTimeRangeText(window(1320, 121), context()), QStringLiteral("22:00 \u2013 00:01 (next day)"));
    // 1320 + 480 = 1800, and 1800 - 1440 = 360 is 06:00.
    EXPECT_EQ(
        scheduleTimeRangeText(window(1320, 480), context()), QStringLiteral("22:00 \u2013 06:00 (next day)"));
}

TEST(ScheduleTextTest, TimesShowHoursAndMinutesInTheUsersLocale)
{
    English english;
    struct Case
    {
        QLocale locale;
        qint64 minute;
        const char* expected;
    };
    // The C locale's short format carries seconds; a schedule is set to the minute.
    const Case cases[] = {
        { QLocale::c(), 9 * 60 + 5, "09:05" },
        { QLocale(QLocale::English, QLocale::UnitedStates), 21 * 60 + 5, "9:05 PM" },
        { QLocale(QLocale::Finnish, QLocale::Finland), 9 * 60 + 5, "9.05" },
        { QLocale(QLocale::Danish, QLocale::Denmark), 13 * 60, "13.00" },
    };
    for (const Case& c : cases) {
        const auto at
            = ScheduleTextContext::at(friday(10, 0), UserCalendar { QTimeZone::utc(), Qt::Monday }, c.locale);
        EXPECT_EQ(scheduleTimeText(c.minute, at), QString::fromUtf8(c.expected))
            << c.locale.name().toStdString();
    }
}

// Every clock time the program shows (a schedule's, a session's end, the lock-on line, the calendar) is
// written one way: the user's locale, to the minute; with the program in another language it stays.
TEST(ScheduleTextTest, ClockTimesFollowTheUsersLocaleToTheMinute)
{
    // The 56 seconds are dropped, not rounded: the result is 16:44 and not 16:45.
    const QTime time(16, 44, 56);
    struct Case
    {
        QLocale locale;
        const char* expected;
    };
    const Case cases[] = {
        { QLocale::c(), "16:44" }, // a desktop without a locale: its pattern carries seconds
        { QLocale(QLocale::English, QLocale::UnitedStates), "4:44 PM" },
        { QLocale(QLocale::Spanish, QLocale::Mexico), "16:44" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(clockTimeText(time, c.locale), QString::fromUtf8(c.expected))
            << c.locale.name().toStdString();

    // A default-constructed QLocale is the current default, so it has to be taken before
    // setDefault replaces it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setCurrentLanguage(AppLanguage::esLatin);
    // Without a locale argument the default locale is used, so the time stays American although
    // the program is in Spanish.
    EXPECT_EQ(clockTimeText(time), QStringLiteral("4:44 PM"));
    // Both settings go back for the tests that follow. The check above is an EXPECT, so this runs
    // even when it fails.
    setCurrentLanguage(AppLanguage::en);
    QLocale::setDefault(saved);
}

TEST(ScheduleTextTest, ShortDaysKeepTheLocalesOrderOfWords)
{
    const QDate monday(2027, 3, 1);
    struct Case
    {
        QLocale locale;
        const char* day;
        const char* withWeekday;
    };
    // The same Monday in each locale: the order of day and month changes, and Spanish puts a "de"
    // between them.
    const Case cases[] = {
        { QLocale(QLocale::English, QLocale::UnitedStates), "Mar 1", "Mon, Mar 1" },
        { QLocale(QLocale::English, QLocale::UnitedKingdom), "1 Mar", "Mon, 1 Mar" },
        { QLocale(QStringLiteral("es_419")), "1 de mar", "lun, 1 de mar" },
        { QLocale(QLocale::Spanish, QLocale::Spain), "1 de mar", "lun, 1 de mar" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(shortDayText(monday, c.locale, false), QString::fromUtf8(c.day));
        EXPECT_EQ(shortDayText(monday, c.locale, true), QString::fromUtf8(c.withWeekday));
    }
}

TEST(ScheduleTextTest, DayNamesFollowTheProgramsLanguage)
{
    English english;
    // An English-speaking desktop with the program set to Spanish: the days are Spanish, the
    // clock stays the user's.
    setCurrentLanguage(AppLanguage::esLatin);
    const ScheduleTextContext spanish = context();
    const QLocale es = localeOf(AppLanguage::esLatin);
    // Qt numbers days from Monday as 1 to Sunday as 7, so schedule days 2 and 4 are Qt's 1 and 3.
    // The expected text is built from Qt's own names, so it does not hang on how a Qt version
    // spells them.
    EXPECT_EQ(weekdaysText({ 2, 4 }, spanish),
        es.createSeparatedList({ es.standaloneDayName(1, QLocale::ShortFormat),
            es.standaloneDayName(3, QLocale::ShortFormat) }));
    EXPECT_NE(weekdaysText({ 2, 4 }, spanish), QStringLiteral("Mon and Wed"));
    EXPECT_EQ(veryShortWeekdayName(2), es.standaloneDayName(1, QLocale::NarrowFormat));
    // Two days after Friday is Sunday, which is 7 in Qt's numbering and 1 in a schedule.
    EXPECT_TRUE(scheduleStartText(friday(9, 0).addDays(2), friday(10, 0), spanish)
                    .contains(es.standaloneDayName(7, QLocale::LongFormat)));
    EXPECT_EQ(scheduleTimeText(540, spanish), QStringLiteral("09:00"));

    // The program in the desktop's own language keeps the desktop's regional names.
    setCurrentLanguage(AppLanguage::en);
    EXPECT_EQ(weekdaysText({ 2, 4 }, context()), QStringLiteral("Mon and Wed"));
    // When the locale already has the program's language, it is returned unchanged, region
    // included.
    EXPECT_EQ(wordingLocale(kBritish), kBritish);
}

TEST(ScheduleTextTest, WeekOrderFollowsTheCalendar)
{
    // The numbers stay the same and only the starting point turns: with Monday first, Sunday (1)
    // moves to the end.
    EXPECT_EQ(orderedWeekdays(UserCalendar { QTimeZone::utc(), Qt::Monday }),
        (QList<qint64> { 2, 3, 4, 5, 6, 7, 1 }));
    EXPECT_EQ(orderedWeekdays(UserCalendar { QTimeZone::utc(), Qt::Sunday }),
        (QList<qint64> { 1, 2, 3, 4, 5, 6, 7 }));
}

TEST(ScheduleTextTest, StartsAreTodayTomorrowOrAWeekday)
{
    English english;
    // This moment is passed in separately and is later than the context's own 10:00, so the
    // wording is measured from 23:50.
    const QDateTime now = friday(23, 50);
    const ScheduleTextContext c = context();
    // A start earlier on the same day is still "today"; the date decides, not whether the time has
    // passed.
    EXPECT_EQ(scheduleStartText(friday(8, 0), now, c), QStringLiteral("today at 08:00"));
    EXPECT_EQ(scheduleStartText(friday(23, 55), now, c), QStringLiteral("today at 23:55"));
    // Minutes away, but across midnight.
    EXPECT_EQ(scheduleStartText(friday(0, 5).addDays(1), now, c), QStringLiteral("tomorrow at 00:05"));
    EXPECT_EQ(scheduleStartText(friday(9, 0).addDays(2), now, c), QStringLiteral("Sunday at 09:00"));
    // There is no word for yesterday, so a start in the past on another date gets its weekday
    // name.
    EXPECT_EQ(scheduleStartText(friday(9, 0).addDays(-1), now, c), QStringLiteral("Thursday at 09:00"));
}

TEST(TimePillTest, TextsAndCommits)
{
    using TimePill::commit;
    using TimePill::texts;
    EXPECT_EQ(texts(0, false), (TimePill::Texts { QStringLiteral("00"), QStringLiteral("00") }));
    // On the 12-hour clock midnight shows as 12, not 0.
    EXPECT_EQ(texts(0, true), (TimePill::Texts { QStringLiteral("12"), QStringLiteral("00") }));
    // 13:40 shows the hour as "1" without a leading zero, while the 24-hour form below pads it to
    // "07".
    EXPECT_EQ(texts(13 * 60 + 40, true).hour, QStringLiteral("1"));
    EXPECT_EQ(texts(7 * 60 + 5, false), (TimePill::Texts { QStringLiteral("07"), QStringLiteral("05") }));

    struct Case
    {
        const char* what;
        TimePill::Texts typed;
        qint64 current;
        bool twelve;
        qint64 expected;
    };
    // On the 12-hour clock the current value decides the half of the day: with 14:30 as current, a
    // typed 9 becomes 21:30, and with 09:15 as current, a typed 12 becomes 00:15, minute 15. Hours
    // are first limited to 1 to 12, so 15 in the afternoon gives 12:00. The 24-hour clock limits
    // hours to 23, and minutes stop at 59, so 08 and 75 give 08:59. An empty field keeps its
    // current part.
    const Case cases[] = {
        { "typed hour stays in the afternoon", typed("9", "30"), 14 * 60 + 30, true, 21 * 60 + 30 },
        { "12 in the morning is midnight", typed("12", "15"), 9 * 60 + 15, true, 15 },
        { "0 counts as 1", typed("0", "15"), 9 * 60 + 15, true, 60 + 15 },
        { "15 counts as 12", typed("15", "00"), 14 * 60, true, 12 * 60 },
        { "24-hour hour clamped", typed("99", "10"), 0, false, 23 * 60 + 10 },
        { "minutes clamped", typed("08", "75"), 0, false, 8 * 60 + 59 },
        { "empty hour keeps the hour, 12-hour", typed("", "40"), 12 * 60 + 40, true, 12 * 60 + 40 },
        { "empty hour keeps the hour, 24-hour", typed("", "05"), 17 * 60 + 40, false, 17 * 60 + 5 },
        { "empty minutes keep the minutes", typed("10", ""), 17 * 60 + 40, false, 10 * 60 + 40 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(commit(c.typed, c.current, c.twelve), c.expected) << c.what;
}

TEST(TimePillTest, StepsWrapAndDigitsAreFiltered)
{
    using TimePill::Field;
    // One hour back from midnight wraps to 23:00, which is 23 * 60 = 1380.
    EXPECT_EQ(TimePill::step(0, Field::hour, -1), 1380);
    EXPECT_EQ(TimePill::step(0, Field::minute, 1), 1);
    // Minutes wrap within their hour without carrying: 10:59 goes to 10:00, not 11:00.
    EXPECT_EQ(TimePill::step(10 * 60 + 59, Field::minute, 1), 10 * 60);
    // Hours wrap past midnight and keep the minutes: 23:30 becomes 00:30.
    EXPECT_EQ(TimePill::step(23 * 60 + 30, Field::hour, 1), 30);
    EXPECT_EQ(TimePill::toggleHalfOfDay(0), 720);
    // Half a day is 720 minutes: 800 + 720 = 1520, less 1440 gives 80, so 13:20 becomes 01:20.
    EXPECT_EQ(TimePill::toggleHalfOfDay(800), 80);
    // Only the first two digits are kept, so the 3 is dropped along with the letters.
    EXPECT_EQ(TimePill::filterDigits(QStringLiteral("1a2b3")), QStringLiteral("12"));
    EXPECT_EQ(TimePill::filterDigits(QStringLiteral(": 7")), QStringLiteral("7"));
}
