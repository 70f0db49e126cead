/*
 * Checks the rules of a single limit and the JSON document that holds limits, pending changes and
 * day records. Most document tests start from one filled-in sample, turn it into JSON, change the
 * first element of one list and read it back, so a result can be traced to that one change.
 * Reading forgives absent or null optional values, unknown keys and repeated set members, while
 * the faults tried here make it throw instead of returning part of the document.
 */
#include "TarnwickApp/TimeLimits/TimeLimitsState.h"
#include "TarnwickCore/CoreErrors.h"
#include "TimeLimitTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// The tests pick elements by position, so the order matters: the first limit has no weekend
// minutes, the first pending change carries an edited limit and the second carries none, and the
// first day record has all its fields filled.
TimeLimitsState sampleState()
{
    TimeLimit plain = makeLimit(60);
    // The milliseconds are there to test the stored fraction. This is 9510 days after 1 January
    // 2001, and 9510 × 86400 + 30612.345 seconds gives the 821694612.345 expected in the document.
    plain.createdAt = QDateTime(QDate(2027, 1, 15), QTime(8, 30, 12, 345), Qt::UTC);
    TimeLimit weekend = makeLimit(30, TimeLimitMode::strict);
    weekend.weekendMinutes = 90;
    weekend.weekdays = { 1, 7, 3 };
    weekend.isActive = false;

    // 123.75 is exact in binary, so the round trip can be compared for plain equality.
    TimeLimitDay day = usedDay(plain, 123.75);
    day.extraMinutes = 10;
    day.extensions = 2;
    day.warned = { 5, 1 };
    day.exitUsed = true;
    day.coveredApps = { QStringLiteral("com.example.chat"), QStringLiteral("org.example.video") };
    day.coveredSites = { QStringLiteral("video.example") };

    // Being a copy it keeps the id of `weekend`, so the pending change and the limit inside it
    // name the same limit.
    TimeLimit edited = weekend;
    edited.minutes = 45;
    return TimeLimitsState { { plain, weekend },
        { { weekend.id, edited, QStringLiteral("2027-01-16") },
            { plain.id, std::nullopt, QStringLiteral("2027-01-16") } },
        { day, usedDay(weekend, 0, QStringLiteral("2027-01-14")) } };
}

QJsonObject documentOf(const TimeLimitsState& state)
{
    return QJsonDocument::fromJson(state.toJson()).object();
}

QByteArray textOf(const QJsonObject& document)
{
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

// Applies `edit` to the first element of the named list.
QJsonObject editFirst(
    QJsonObject document, const QString& list, const std::function<void(QJsonObject&)>& edit)
{
    // Qt's JSON values are copies, so the changed element has to be put back into the array and
    // the array back into the document. The list must have at least one element to replace.
    QJsonArray array = document.value(list).toArray();
    QJsonObject first = array.at(0).toObject();
    edit(first);
    array.replace(0, first);
    document.insert(list, array);
    return document;
}

} // namespace

TEST(TimeLimitModel, ValidityAndWeekdays)
{
    struct Case
    {
        const char* name;
        std::function<void(TimeLimit&)> edit;
        bool valid;
    };
    // Both minute fields accept 1 to 1440, a full day of 24 × 60, with both ends included.
    // Weekdays run from 1 to 7, and an empty set is not valid.
    const Case cases[] = {
        { "as made", [](TimeLimit&) {}, true },
        { "no weekday", [](TimeLimit& l) { l.weekdays.clear(); }, false },
        { "weekday 0",
            [](TimeLimit& l) {
                // One good weekday beside the bad one shows that every member has to be in range,
                // not just some.
                l.weekdays = { 0, 3 };
            },
            false },
        { "weekday 8",
            [](TimeLimit& l) {
                l.weekdays = { 3, 8 };
            },
            false },
        { "1 minute", [](TimeLimit& l) { l.minutes = 1; }, true },
        { "1440 minutes", [](TimeLimit& l) { l.minutes = 1440; }, true },
        { "0 minutes", [](TimeLimit& l) { l.minutes = 0; }, false },
        { "1441 minutes", [](TimeLimit& l) { l.minutes = 1441; }, false },
        { "weekend 1", [](TimeLimit& l) { l.weekendMinutes = 1; }, true },
        { "weekend 1440", [](TimeLimit& l) { l.weekendMinutes = 1440; }, true },
        { "weekend 0", [](TimeLimit& l) { l.weekendMinutes = 0; }, false },
        { "weekend 1441", [](TimeLimit& l) { l.weekendMinutes = 1441; }, false },
    };
    for (const Case& c : cases) {
        TimeLimit limit = makeLimit(60);
        c.edit(limit);
        EXPECT_EQ(limit.isValid(), c.valid) << c.name;
    }

    // A limit counts on a day only if the day is in its set and the limit is active: day 2 passes
    // at first, day 1 is not in the set, and day 2 stops counting once the limit is switched off.
    TimeLimit workdays = makeLimit(60);
    workdays.weekdays = { 2, 3, 4, 5, 6 };
    EXPECT_TRUE(workdays.countsOn(2));
    EXPECT_FALSE(workdays.countsOn(1));
    workdays.isActive = false;
    EXPECT_FALSE(workdays.countsOn(2));
}

TEST(TimeLimitModel, ModeTexts)
{
    EXPECT_EQ(toString(TimeLimitMode::soft), QStringLiteral("soft"));
    EXPECT_EQ(toString(TimeLimitMode::strict), QStringLiteral("strict"));
    EXPECT_EQ(timeLimitModeFromString(QStringLiteral("strict")), TimeLimitMode::strict);
    // The match is case-sensitive, and unknown text gives no value rather than a default mode.
    EXPECT_EQ(timeLimitModeFromString(QStringLiteral("Strict")), std::nullopt);
}

TEST(TimeLimitModel, DocumentRoundTripsWithItsStoredForms)
{
    const TimeLimitsState state = sampleState();
    EXPECT_EQ(TimeLimitsState::fromJson(state.toJson()), state);

    // The round trip alone would pass with any format that reads its own output, so the stored
    // texts, numbers and keys are checked as well.
    const QJsonObject document = documentOf(state);
    const QJsonObject limit = document.value(QStringLiteral("limits")).toArray().at(0).toObject();
    EXPECT_EQ(limit.value(QStringLiteral("id")).toString(),
        state.limits.at(0).id.toString(QUuid::WithoutBraces).toUpper());
    // Seconds since 1 January 2001 UTC, with the fraction kept.
    EXPECT_DOUBLE_EQ(limit.value(QStringLiteral("createdAt")).toDouble(), 821694612.345);
    // A value that isn't set is left out of the document, not written as null.
    EXPECT_FALSE(limit.contains(QStringLiteral("weekendMinutes")));
    EXPECT_EQ(limit.value(QStringLiteral("mode")).toString(), QStringLiteral("soft"));

    const QJsonObject deletion = document.value(QStringLiteral("pending")).toArray().at(1).toObject();
    // A change without a limit, which is a deletion, leaves out the "limit" key. QJsonObject
    // returns its keys sorted, so the order of writing doesn't matter.
    EXPECT_EQ(deletion.keys(), (QStringList { QStringLiteral("fromDay"), QStringLiteral("limitId") }));
}

TEST(TimeLimitModel, OptionalKeysMayBeMissingOrNullAndUnknownKeysAreIgnored)
{
    const TimeLimitsState state = sampleState();
    // The first limit had no weekend minutes, so null must read the same as a missing key for the
    // limits to compare equal below.
    QJsonObject document = editFirst(documentOf(state), QStringLiteral("limits"), [](QJsonObject& limit) {
        limit.insert(QStringLiteral("weekendMinutes"), QJsonValue::Null);
        limit.insert(QStringLiteral("colour"), QStringLiteral("blue"));
    });
    // This change did carry a limit, so null here must clear it, turning an edit into a deletion.
    document = editFirst(document, QStringLiteral("pending"),
        [](QJsonObject& change) { change.insert(QStringLiteral("limit"), QJsonValue::Null); });
    // Unknown keys are tried at the top level here and inside a limit above.
    document.insert(QStringLiteral("version"), 7);

    const TimeLimitsState read = TimeLimitsState::fromJson(textOf(document));
    EXPECT_EQ(read.limits, state.limits);
    EXPECT_EQ(read.pending.at(0).limit, std::nullopt);
    EXPECT_EQ(read.days, state.days);
}

TEST(TimeLimitModel, AnyFaultMakesTheWholeDocumentUnreadable)
{
    struct Case
    {
        const char* name;
        QString list;
        // Gets the first element of `list`, which is otherwise valid, so the edit alone must cause
        // the throw.
        std::function<void(QJsonObject&)> edit;
    };
    // Besides missing keys and wrong types, numbers must fit before they are converted: 1e300 and
    // -1e19 lie outside a 64-bit integer, whose limit is about 9.22e18, and converting such a
    // double is undefined in C++. Others fit at first but not after scaling: 4e18 minutes overflow
    // once multiplied by 60, and 9.3e15 seconds are 9.3e18 milliseconds.
    const Case cases[] = {
        { "day without coveredSites", QStringLiteral("days"),
            [](QJsonObject& o) { o.remove(QStringLiteral("coveredSites")); } },
        { "unknown mode", QStringLiteral("limits"),
            [](QJsonObject& o) { o.insert(QStringLiteral("mode"), QStringLiteral("gentle")); } },
        { "fraction for minutes", QStringLiteral("limits"),
            [](QJsonObject& o) { o.insert(QStringLiteral("minutes"), 30.5); } },
        { "text for minutes", QStringLiteral("limits"),
            [](QJsonObject& o) { o.insert(QStringLiteral("minutes"), QStringLiteral("30")); } },
        { "null isActive", QStringLiteral("limits"),
            [](QJsonObject& o) { o.insert(QStringLiteral("isActive"), QJsonValue::Null); } },
        { "bad UUID", QStringLiteral("limits"),
            [](QJsonObject& o) { o.insert(QStringLiteral("groupId"), QStringLiteral("not-a-uuid")); } },
        { "text weekday", QStringLiteral("limits"),
            [](QJsonObject& o) {
                // Text holding a digit is not taken as a number, in an array as little as in a
                // plain field.
                o.insert(QStringLiteral("weekdays"), QJsonArray { QStringLiteral("2") });
            } },
        { "fraction warned", QStringLiteral("days"),
            [](QJsonObject& o) { o.insert(QStringLiteral("warned"), QJsonArray { 1.5 }); } },
        { "number covered app", QStringLiteral("days"),
            [](QJsonObject& o) { o.insert(QStringLiteral("coveredApps"), QJsonArray { 3 }); } },
        { "text secondsUsed", QStringLiteral("days"),
            [](QJsonObject& o) { o.insert(QStringLiteral("secondsUsed"), QStringLiteral("12")); } },
        { "pending limit not an object", QStringLiteral("pending"),
            [](QJsonObject& o) { o.insert(QStringLiteral("limit"), 4); } },
        { "pending without fromDay", QStringLiteral("pending"),
            [](QJsonObject& o) { o.remove(QStringLiteral("fromDay")); } },
        { "weekday beyond any integer", QStringLiteral("limits"),
            [](QJsonObject& o) { o.insert(QStringLiteral("weekdays"), QJsonArray { 1e300 }); } },
        { "warned below any integer", QStringLiteral("days"),
            [](QJsonObject& o) { o.insert(QStringLiteral("warned"), QJsonArray { -1e19 }); } },
        { "minutes beyond any integer", QStringLiteral("limits"),
            [](QJsonObject& o) { o.insert(QStringLiteral("minutes"), 1e300); } },
        { "createdAt beyond any year", QStringLiteral("limits"),
            [](QJsonObject& o) { o.insert(QStringLiteral("createdAt"), 9.3e15); } },
        { "createdAt before any year", QStringLiteral("limits"),
            [](QJsonObject& o) { o.insert(QStringLiteral("createdAt"), -1e300); } },
        { "negative secondsUsed", QStringLiteral("days"),
            [](QJsonObject& o) { o.insert(QStringLiteral("secondsUsed"), -600); } },
        { "secondsUsed beyond a day's", QStringLiteral("days"),
            [](QJsonObject& o) { o.insert(QStringLiteral("secondsUsed"), 1e18); } },
        { "extraMinutes that would overflow", QStringLiteral("days"),
            [](QJsonObject& o) { o.insert(QStringLiteral("extraMinutes"), 4e18); } },
        { "negative extensions", QStringLiteral("days"),
            [](QJsonObject& o) { o.insert(QStringLiteral("extensions"), -1); } },
    };
    for (const Case& c : cases) {
        // The sample is built anew for each case, so no edit carries over into the next.
        const QByteArray text = textOf(editFirst(documentOf(sampleState()), c.list, c.edit));
        EXPECT_THROW(TimeLimitsState::fromJson(text), AppDecodingError) << c.name;
    }
    // Lists may be empty but not absent: "days" is missing here. The next two inputs fail earlier,
    // one for not being JSON and one for being an array where an object is needed.
    EXPECT_THROW(TimeLimitsState::fromJson("{\"limits\":[],\"pending\":[]}"), AppDecodingError);
    EXPECT_THROW(TimeLimitsState::fromJson("not json"), AppDecodingError);
    EXPECT_THROW(TimeLimitsState::fromJson("[]"), AppDecodingError);
}

TEST(TimeLimitModel, SetsReadBackWithoutOrderOrDuplicates)
{
    const TimeLimitsState state = sampleState();
    // Eight entries out of order, with 3 twice, must read as the set of seven days: a repeat is
    // dropped, not treated as a fault.
    const QByteArray text = textOf(editFirst(documentOf(state), QStringLiteral("limits"), [](QJsonObject& o) {
        o.insert(QStringLiteral("weekdays"), QJsonArray { 7, 1, 3, 3, 6, 5, 4, 2 });
    }));
    EXPECT_EQ(TimeLimitsState::fromJson(text).limits.at(0).weekdays, (QSet<qint64> { 1, 2, 3, 4, 5, 6, 7 }));
}
