/*
 * Tests the data and rules behind the berry garden: the stored document, berry kinds and their
 * odds, growth stages, monthly jars, totals, visitors, a picking run and the ladder of notes. Most
 * rules derive their result from the picked berries in the bush state, using each berry's count,
 * kind and date. Dates are fixed and time zones are passed in, so no result depends on the
 * machine's clock or zone. Many cases sit right on a limit, so a changed threshold shows up here.
 */
#include "GardenTestSupport.h"
#include "TarnwickApp/Garden/BerryBushState.h"
#include "TarnwickApp/Garden/BerryNoteLadder.h"
#include "TarnwickApp/Garden/BerryPickRun.h"
#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickCore/CoreErrors.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using namespace test;

// Builds one valid berry and puts the extra text directly after its last value. Extra fields must
// therefore bring their own leading comma: ',"count":0' ends the object with
// "ripenedAt":100,"count":0.
QByteArray berryJson(const QString& extra)
{
    return QStringLiteral(
        R"({"id":"6B4E3F3A-4C1B-4B9A-9C0E-2F1D1E0A0B01","kind":"blueberry","source":"s","day":"d","ripenedAt":100%1})")
        .arg(extra)
        .toUtf8();
}

// A bad entry costs only itself: it is left out and reported in the list of unreadable parts,
// while the rest of the document still loads. In the second row the berry without an id is dropped
// and its two valid neighbours stay.
TEST(BerryDocument, DecodingTable)
{
    // One document with what must be left after reading it. firstCount is compared only when a
    // ripe berry remains, so it is 0 in the other rows.
    struct Case
    {
        const char* name;
        QByteArray document;
        int ripe;
        int picked;
        int seed;
        int firstCount;
        bool unreadable;
    };
    const QByteArray good = berryJson(QString());
    // Counts are treated differently at the two ends: 0 and -4 are raised to 1 without a report,
    // whereas a count far above 1000 makes the whole berry unreadable. A null pickedAt means not
    // picked, but text in its place drops the berry.
    const Case cases[] = {
        { "empty object", "{}", 0, 0, 0, 0, false },
        { "one berry without id",
            "{\"ripe\":[" + good + R"(,{"kind":"x","source":"","day":"","ripenedAt":1}],"picked":[)" + good
                + "]}",
            1, 1, 0, 1, true },
        { "count 0", "{\"ripe\":[" + berryJson(QStringLiteral(",\"count\":0")) + "]}", 1, 0, 0, 1, false },
        { "negative count", "{\"ripe\":[" + berryJson(QStringLiteral(",\"count\":-4")) + "]}", 1, 0, 0, 1,
            false },
        { "text seed", R"({"seed":"12"})", 0, 0, 0, 0, true },
        { "picked at as text", "{\"ripe\":[" + berryJson(QStringLiteral(",\"pickedAt\":\"x\"")) + "]}", 0, 0,
            0, 0, true },
        { "picked at null", "{\"ripe\":[" + berryJson(QStringLiteral(",\"pickedAt\":null")) + "]}", 1, 0, 0,
            1, false },
        { "count at the most", "{\"ripe\":[" + berryJson(QStringLiteral(",\"count\":1000")) + "]}", 1, 0, 0,
            1000, false },
        { "count beyond the most", "{\"ripe\":[" + berryJson(QStringLiteral(",\"count\":2147483647")) + "]}",
            0, 0, 0, 0, true },
        { "picked at beyond any year",
            "{\"ripe\":[" + berryJson(QStringLiteral(",\"pickedAt\":9.3e15")) + "]}", 0, 0, 0, 0, true },
        { "started before any year", R"({"startedAt":-1e300})", 0, 0, 0, 0, true },
        { "visitor far ahead", R"({"visitors":{"bees":1e17}})", 0, 0, 0, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList unreadable;
        const BerryBushState state = BerryBushState::fromJson(c.document, &unreadable);
        EXPECT_EQ(state.ripe.size(), c.ripe);
        EXPECT_EQ(state.picked.size(), c.picked);
        EXPECT_EQ(state.seed, c.seed);
        EXPECT_EQ(!unreadable.isEmpty(), c.unreadable) << unreadable.join(u"; ").toStdString();
        // Holds for every row: the only start date and visitor in the table are out of range and
        // must not be kept.
        EXPECT_FALSE(state.startedAt.has_value());
        EXPECT_TRUE(state.visitors.isEmpty());
        if (!state.ripe.isEmpty()) {
            EXPECT_EQ(state.ripe.first().count, c.firstCount);
            EXPECT_FALSE(state.ripe.first().pickedAt.has_value());
        }
    }
    // A document that is not an object has nothing to salvage, so it throws instead of returning
    // an empty state.
    EXPECT_THROW(BerryBushState::fromJson("[1,2]"), AppDecodingError);
}

// Unknown kinds and visitors must survive reading and writing, or saving would erase entries this
// program does not recognise.
TEST(BerryDocument, WritesTheEmptyStateAndRoundTripsUnknownKinds)
{
    const QJsonObject empty = QJsonDocument::fromJson(BerryBushState().toJson()).object();
    EXPECT_FALSE(empty.contains(QStringLiteral("startedAt")));
    // The default of -1 tells a missing seed from a stored 0.
    EXPECT_EQ(empty.value(QStringLiteral("seed")).toInt(-1), 0);
    EXPECT_TRUE(empty.value(QStringLiteral("grown")).isObject());
    EXPECT_TRUE(empty.value(QStringLiteral("visitors")).toObject().isEmpty());

    BerryBushState state;
    state.startedAt = utc(2027, 1, 1, 8, 30);
    state.seed = 77;
    state.ripe = { makeBerry(QStringLiteral("starfruit"), 2, 3) };
    state.picked = { makeBerry(QStringLiteral("golden"), 1, 0, utc(2027, 1, 2)) };
    state.visitors.insert(QStringLiteral("bees"), utc(2027, 1, 3));
    state.visitors.insert(QStringLiteral("unicorn"), utc(2027, 1, 4));
    const BerryBushState read = BerryBushState::fromJson(state.toJson());
    EXPECT_EQ(read, state);
    // The original text is kept beside the kind: kind() falls back to blueberry for "starfruit",
    // but the raw text is what gets written back.
    EXPECT_EQ(read.ripe.first().kindRaw, QStringLiteral("starfruit"));
    EXPECT_EQ(read.ripe.first().kind(), BerryKind::blueberry);
}

// A seed of 0 counts as not yet set and is replaced by one from 1 to 9999. A second call changes
// nothing, so seeding can be repeated without harm.
TEST(BerryDocument, SeedingSetsOnlyWhatIsMissing)
{
    BerryBushState state;
    state.startedAt = utc(2026, 5, 1);
    BerryService::seedIfNeeded(state, utc(2027, 1, 1));
    EXPECT_EQ(state.startedAt, utc(2026, 5, 1));
    EXPECT_GE(state.seed, 1);
    EXPECT_LE(state.seed, 9999);
    const int seed = state.seed;
    BerryService::seedIfNeeded(state, utc(2027, 2, 1));
    EXPECT_EQ(state.seed, seed);
}

// One berry is small, two to five are medium, and six already make it massive.
TEST(BerrySizes, FollowTheCount)
{
    EXPECT_EQ(berrySizeForCount(1), BerrySize::small);
    EXPECT_EQ(berrySizeForCount(2), BerrySize::medium);
    EXPECT_EQ(berrySizeForCount(5), BerrySize::medium);
    EXPECT_EQ(berrySizeForCount(6), BerrySize::massive);
    EXPECT_FALSE(berrySizeFromString(QStringLiteral("huge")).has_value());
}

// Progress is the share of the way from the current stage's first pick to the next stage's. Stage
// 1 runs from 1 to 5 picks, so 4 picks give (4 - 1) / (5 - 1) = 0.75; stage 6 runs from 120 to
// 200, so 199 gives 79/80. The last stage has no next one and stays at 1, and negative picks count
// as none.
TEST(BerryStages, StagesAndProgress)
{
    struct Case
    {
        int picks;
        int stage;
        double progress;
    };
    const Case cases[] = { { 0, 0, 0 }, { 1, 1, 0 }, { 4, 1, 0.75 }, { 5, 2, 0 }, { 35, 4, 0 },
        { 199, 6, 79.0 / 80.0 }, { 200, 7, 1 }, { 5000, 7, 1 }, { -3, 0, 0 } };
    for (const Case& c : cases) {
        const BerryStage stage = BerryStage::forPicks(c.picks);
        EXPECT_EQ(stage.index, c.stage) << c.picks;
        EXPECT_DOUBLE_EQ(BerryStage::progress(c.picks, stage), c.progress) << c.picks;
    }
}

// Jars come in month order, and the current month gets one even when it is empty.
TEST(BerryJars, GroupByMonthInTheCalendarsTimeZone)
{
    EnglishLocale english;
    BerryBushState state;
    // 23:30 UTC on 31 January is already February in Berlin.
    const QDateTime edge = utc(2027, 1, 31, 23, 30);
    state.picked = { makeBerry(QStringLiteral("blueberry"), 1, 0, utc(2027, 1, 5)),
        makeBerry(QStringLiteral("blueberry"), 1, 0, edge),
        makeBerry(QStringLiteral("blueberry"), 1, 0, std::nullopt, utc(2027, 3, 9)) };
    const UserCalendar berlin { QTimeZone("Europe/Berlin"), Qt::Monday };

    const QList<BerryJar> utcJars = state.jars(utc(2027, 5, 1), gardenUtc());
    ASSERT_EQ(utcJars.size(), 3);
    EXPECT_EQ(utcJars.at(0).month, QStringLiteral("2027-01"));
    EXPECT_EQ(utcJars.at(0).berries.size(), 2);
    EXPECT_EQ(utcJars.at(1).month, QStringLiteral("2027-03")); // no pickedAt: its ripening month
    EXPECT_EQ(utcJars.at(2).month, QStringLiteral("2027-05"));
    EXPECT_TRUE(utcJars.at(2).isCurrent);
    EXPECT_TRUE(utcJars.at(2).berries.isEmpty());

    const QList<BerryJar> berlinJars = state.jars(utc(2027, 2, 10), berlin);
    // The berry from the edge of January moves to February, which is also the current month here,
    // so no extra empty jar is added. March stays listed although it lies after the current date.
    ASSERT_EQ(berlinJars.size(), 3);
    EXPECT_EQ(berlinJars.at(1).month, QStringLiteral("2027-02"));
    EXPECT_TRUE(berlinJars.at(1).isCurrent);
    EXPECT_EQ(state.pickedInMonth(utc(2027, 2, 10), berlin).size(), 1);
    // Even a bush with nothing picked has the jar of the current month.
    EXPECT_EQ(BerryBushState().jars(utc(2027, 2, 10), berlin).size(), 1);

    EXPECT_EQ(BerryJar::label(QStringLiteral("2025-03")), QStringLiteral("March"));
    // A month number past the end is held at December; one that is missing or cannot be read
    // becomes January.
    EXPECT_EQ(BerryJar::label(QStringLiteral("2025-13")), QStringLiteral("December"));
    EXPECT_EQ(BerryJar::label(QString()), QStringLiteral("January"));
    EXPECT_EQ(BerryJar::label(QStringLiteral("2025-xx")), QStringLiteral("January"));
}

TEST(BerryTotals, WeightsCountsAndTexts)
{
    EnglishLocale english;
    // An unknown kind still weighs something, 2 g a berry, so three give 6 g. The last figure
    // leaves them out, while the two frost berries on the next line are counted in it.
    const BerryTotals unknown = berryTotals({ makeBerry(QStringLiteral("mystery"), 3) });
    EXPECT_EQ(unknown, (BerryTotals { 3, 6, 0 }));
    EXPECT_EQ(berryTotals({ makeBerry(QStringLiteral("frost"), 2) }), (BerryTotals { 2, 30, 2 }));
    // Sums that pass the int range stay exact.
    const BerryTotals heavy = berryTotals(QList<Berry>(3, makeBerry(QStringLiteral("frost"), 1'000'000'000)));
    // Three entries of 1,000,000,000 berries make 3,000,000,000, above the int limit of
    // 2,147,483,647, and at 15 g each they weigh 45,000,000,000 g.
    EXPECT_EQ(heavy, (BerryTotals { 3'000'000'000, 45'000'000'000, 3'000'000'000 }));

    // Grams are shown up to 999. Below 10 kg there are at most two decimals and from 10 kg at most
    // one, with trailing zeros dropped: 1234 gives "1.23 kg" and 12345 gives "12.3 kg".
    const std::pair<int, const char*> texts[] = { { 999, "999 g" }, { 1000, "1 kg" }, { 1500, "1.5 kg" },
        { 1234, "1.23 kg" }, { 9990, "9.99 kg" }, { 10000, "10 kg" }, { 12345, "12.3 kg" } };
    for (const auto& [grams, text] : texts)
        EXPECT_EQ(berryWeightText(grams), QString::fromUtf8(text)) << grams;

    BerryBushState state;
    state.picked = { makeBerry(QStringLiteral("raspberry"), 2), makeBerry(QStringLiteral("raspberry"), 3),
        makeBerry(QStringLiteral("mystery"), 4) };
    qint64 unknownCount = 0;
    // Adds up the counts of the berries, not the entries: two raspberry entries of 2 and 3 give 5.
    // Kinds without a picked berry have no key in the map.
    const QMap<BerryKind, qint64> counts = state.pickedCountsByKind(&unknownCount);
    EXPECT_EQ(counts.value(BerryKind::raspberry), 5);
    // A kind text that names no kind is no blueberry: it is counted apart.
    EXPECT_FALSE(counts.contains(BerryKind::blueberry));
    EXPECT_EQ(unknownCount, 4);
    EXPECT_FALSE(counts.contains(BerryKind::golden));
    // The pointer for unknown kinds may be left out; they are still kept out of the map.
    EXPECT_EQ(state.pickedCountsByKind().size(), 1);
}

TEST(BerryKinds, OddsSumToOneAndReadAsOneInN)
{
    double total = 0;
    // The seasonal kinds share one slot in the draw, as only one of them can come up in a given
    // season. Blossom stands for that slot here; adding the others would count it more than once
    // and take the sum past 1.
    for (BerryKind kind : allBerryKinds()) {
        if (!berrykind::season(kind) || kind == BerryKind::blossom)
            total += berrykind::odds(kind);
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    // Odds of zero have no "one in N", so the text stops at 10000 instead of dividing by zero.
    EXPECT_EQ(berrykind::oddsText(0), QStringLiteral("1 in 10000"));
    EXPECT_EQ(berrykind::oddsText(berrykind::odds(BerryKind::blueberry)), QStringLiteral("1 in 4"));
    EXPECT_EQ(berrykind::oddsText(berrykind::odds(BerryKind::prism)), QStringLiteral("1 in 333"));
    EXPECT_EQ(berrykind::oddsText(berrykind::odds(BerryKind::honey)), QStringLiteral("1 in 40"));
    for (BerryKind kind : { BerryKind::blossom, BerryKind::honey, BerryKind::ember, BerryKind::frost })
        EXPECT_TRUE(berrykind::isRare(kind));

    // A roll draws the row it falls in; the seasonal slot gives the season's own kind.
    EXPECT_EQ(berrykind::draw(0.0, BerrySeason::summer), BerryKind::blueberry);
    EXPECT_EQ(berrykind::draw(0.93, BerrySeason::summer), BerryKind::golden);
    // The same roll falls in the seasonal slot on both lines, and only the season decides which
    // kind it yields.
    EXPECT_EQ(berrykind::draw(0.9475, BerrySeason::winter), BerryKind::frost);
    EXPECT_EQ(berrykind::draw(0.9475, BerrySeason::spring), BerryKind::blossom);
    EXPECT_EQ(berrykind::draw(0.99999, BerrySeason::spring), BerryKind::prism);
}

// Winter spans the turn of the year, so 31 December and 1 January both belong to it. In Tokyo,
// 20:00 UTC on 28 February is already 05:00 on 1 March, which makes it spring.
TEST(BerrySeasons, EdgesFollowTheCalendarsTimeZone)
{
    EXPECT_EQ(berrySeasonForDate(utc(2027, 12, 31), gardenUtc()), BerrySeason::winter);
    EXPECT_EQ(berrySeasonForDate(utc(2027, 1, 1), gardenUtc()), BerrySeason::winter);
    EXPECT_EQ(berrySeasonForDate(utc(2027, 3, 1), gardenUtc()), BerrySeason::spring);
    EXPECT_EQ(berrySeasonForDate(utc(2027, 11, 30), gardenUtc()), BerrySeason::autumn);
    const UserCalendar tokyo { QTimeZone("Asia/Tokyo"), Qt::Monday };
    EXPECT_EQ(berrySeasonForDate(utc(2027, 2, 28, 20), tokyo), BerrySeason::spring);
}

// Visitors come due by the total weight picked. A prism weighs 120 g and a blueberry 2 g, so the
// first list is 2 x 120 + 4 x 2 = 248 g, one blueberry short of the 250 g the bees need.
TEST(BerryVisitors, DueSetsNextVisitorAndMovingInOnce)
{
    BerryBushState state;
    state.picked
        = { makeBerry(QStringLiteral("prism"), 2), makeBerry(QStringLiteral("blueberry"), 4) }; // 248 g
    EXPECT_TRUE(berryvisitor::eligibleVisitors(state).isEmpty());
    state.picked.append(makeBerry(QStringLiteral("blueberry"))); // 250 g
    EXPECT_EQ(berryvisitor::eligibleVisitors(state), QList<BerryVisitor> { BerryVisitor::bees });
    state.picked.append(makeBerry(QStringLiteral("prism"), 3)); // 610 g
    EXPECT_EQ(berryvisitor::eligibleVisitors(state),
        (QList<BerryVisitor> { BerryVisitor::bees, BerryVisitor::ladybird }));
    // A visitor who is due but has not moved in is still the next one. The last figure is the
    // weight at which the stretch towards this visitor begins: 0 for the bees, and 250, the bees'
    // own limit, for the ladybird below.
    EXPECT_EQ(state.nextVisitor(), (NextVisitor { BerryVisitor::bees, 610, 0 }));

    EXPECT_TRUE(state.moveIn(BerryVisitor::bees, utc(2027, 1, 1)));
    // The second call is refused and leaves the first date in place.
    EXPECT_FALSE(state.moveIn(BerryVisitor::bees, utc(2027, 2, 1)));
    EXPECT_EQ(state.movedInAt(BerryVisitor::bees), utc(2027, 1, 1));
    // The fox is not due at 610 g, so moving in checks the weight as well as earlier arrivals.
    EXPECT_FALSE(state.moveIn(BerryVisitor::fox, utc(2027, 1, 1)));
    EXPECT_EQ(state.nextVisitor(), (NextVisitor { BerryVisitor::ladybird, 610, 250 }));

    BerryBushState onlyLadybird;
    onlyLadybird.visitors.insert(QStringLiteral("ladybird"), utc(2027, 1, 1));
    onlyLadybird.visitors.insert(QStringLiteral("dragon"), utc(2027, 1, 1));
    // The search starts from the first visitor, so bees come next even though the later ladybird
    // is already there. The unknown "dragon" is stored but not listed as a resident.
    EXPECT_EQ(onlyLadybird.nextVisitor()->visitor, BerryVisitor::bees);
    EXPECT_EQ(onlyLadybird.residentVisitors(), QList<BerryVisitor> { BerryVisitor::ladybird });

    EXPECT_EQ(berryvisitor::stayText(BerryVisitor::bees), QStringLiteral("They stay for good."));
    EXPECT_EQ(berryvisitor::stayText(BerryVisitor::fox), QStringLiteral("It stays for good."));
}

// Each berry is taken once by its id: a second touch is ignored. A golden berry waits instead of
// flying, so two berries are in flight after three have been accepted.
TEST(BerryPickRuns, TouchLandAndSummary)
{
    EnglishLocale english;
    BerryPickRun run;
    const Berry a = makeBerry(QStringLiteral("blueberry"));
    const Berry b = makeBerry(QStringLiteral("raspberry"));
    const Berry golden = makeBerry(QStringLiteral("golden"));
    EXPECT_EQ(run.touch(a), BerryPickRun::Outcome::flies);
    EXPECT_EQ(run.touch(a), BerryPickRun::Outcome::ignored);
    EXPECT_EQ(run.touch(b), BerryPickRun::Outcome::flies);
    EXPECT_EQ(run.touch(golden), BerryPickRun::Outcome::waits);
    EXPECT_EQ(run.inFlight, 2);
    EXPECT_EQ(run.waiting, QList<QUuid> { golden.id });
    run.unwait(golden.id);
    EXPECT_TRUE(run.waiting.isEmpty());

    BerryPickRun landing;
    // Landing without a touch before it must not take the number in flight below zero. An entry
    // with a count of 3 is one pick but weighs in full, 3 x 120 = 360 g.
    landing.land(makeBerry(QStringLiteral("prism"), 3));
    EXPECT_EQ(landing.inFlight, 0);
    EXPECT_EQ(landing.picks, 1);
    EXPECT_EQ(landing.grams, 360);
    // A single pick gives no summary.
    EXPECT_FALSE(landing.summary().has_value());
    EXPECT_EQ(BerryPickRun::summaryText(2, 5), QStringLiteral("2 berries · 5 g"));
}

// Each note within a burst goes one step higher, and a longer pause starts again at 0. The gaps
// here are 1.0, 1.5 and 1.6 s: the first two still climb, the third falls back.
TEST(BerryNoteLadders, ClimbWithinABurstAndFallBackAfterAPause)
{
    BerryNoteLadder ladder;
    const QDateTime start = utc(2027, 1, 1);
    QList<int> steps;
    for (double at : { 0.0, 1.0, 2.5, 4.1 })
        steps.append(ladder.next(start.addMSecs(qint64(at * 1000))));
    EXPECT_EQ(steps, (QList<int> { 0, 1, 2, 0 }));
    // The previous note already fell back to 0, so a ladder that missed the backward jump would
    // answer 1 here.
    EXPECT_EQ(ladder.next(start), 0); // the clock went back

    BerryNoteLadder burst;
    int last = 0;
    // At 200 ms apart all twenty notes belong to one burst. The steps rise from 0 to 14, and the
    // remaining notes stay on 14 instead of climbing on or wrapping round.
    for (int i = 0; i < 20; ++i) {
        last = burst.next(start.addMSecs(200 * i));
        if (i < 15) {
            EXPECT_EQ(last, i);
        }
    }
    EXPECT_EQ(last, 14);
}

} // namespace
} // namespace tarnwick
