/*
 * Checks the texts, numbers and layout choices that the berry page derives from a bush. Apart from
 * the width limits, the tests build a bush state, hand it to a page function and compare the
 * result with literals; one test also runs the view model against a service and counts its
 * signals. Two measures run through the expected values: the number of picked entries decides the
 * growth stage, while the counts inside those entries decide the weight, and with it the next
 * visitor. Wording depends on the program's language, so text checks run under a locale guard.
 */
#include "GardenHarness.h"
#include "TarnwickApp/Garden/BerryGardenViewModel.h"
#include "TarnwickApp/Garden/BerrySections.h"
#include "TarnwickApp/Sessions/LockSession.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using namespace test;

// A bush with `picks` picked blueberries of `count` each (2 g a count) and `ripe` ripe berries.
BerryBushState bushWith(int picks, int ripe, int count = 1, QStringList movedIn = {})
{
    // Entries and berries are separate numbers here: bushWith(15, 0, 10) means 15 picks, 150
    // berries and 300 g. Ripe berries have count 1 and take spots 0, 1, 2 and so on. Visitors are
    // stored under their name with one shared date, 3 November 2026, which the chip texts are
    // later compared with.
    BerryBushState state;
    state.startedAt = utc(2026, 6, 1);
    state.seed = 11;
    for (int i = 0; i < picks; ++i)
        state.picked.append(makeBerry(QStringLiteral("blueberry"), count, 0, utc(2026, 12, 2)));
    for (int i = 0; i < ripe; ++i)
        state.ripe.append(makeBerry(QStringLiteral("raspberry"), 1, i));
    for (const QString& visitor : movedIn)
        state.visitors.insert(visitor, utc(2026, 11, 3));
    return state;
}

TEST(BerryPage, HeadlineAndHintFollowTheBush)
{
    EnglishLocale english;
    const QStringList allFive { QStringLiteral("bees"), QStringLiteral("ladybird"), QStringLiteral("robin"),
        QStringLiteral("hedgehog"), QStringLiteral("fox") };
    struct Case
    {
        const char* name;
        BerryBushState bush;
        QString headline;
        QString hint;
    };
    // Ripe berries take the headline first, and they are counted by entry, so one golden berry of
    // count 6 reads as one. Without any, the stage goes by entries and the totals by count: 20
    // entries of count 10 are only a Shrub although 200 berries were picked. What is left for a
    // visitor stops at zero: 250 - 400 g reads as 0 g. With nothing picked, or with nobody left to
    // move in, the hint names no visitor.
    const Case cases[] = {
        { "one ripe berry, whatever its count",
            [] {
                BerryBushState s = bushWith(3, 0);
                s.ripe.append(makeBerry(QStringLiteral("golden"), 6));
                return s;
            }(),
            QStringLiteral("1 berry is ripe"), QStringLiteral("Click it to pick it.") },
        { "three ripe", bushWith(3, 3), QStringLiteral("3 berries are ripe"),
            QStringLiteral("Click one, or drag across them.") },
        { "a new bush", bushWith(0, 0), QStringLiteral("A seed, waiting"),
            QStringLiteral("Nothing ripe right now.") },
        // Six entries of count 3: Seedling, 18 picked, 36 g, 214 g until the bees.
        { "picked, nothing ripe", bushWith(6, 0, 3), QStringLiteral("Seedling  ·  18 picked · 36 g"),
            QStringLiteral("214 g to go until the bees move in.") },
        { "past the threshold, not moved in yet", bushWith(20, 0, 10),
            QStringLiteral("Shrub  ·  200 picked · 400 g"),
            QStringLiteral("0 g to go until the bees move in.") },
        { "bees in, ladybird next", bushWith(20, 0, 10, { QStringLiteral("bees") }),
            QStringLiteral("Shrub  ·  200 picked · 400 g"),
            QStringLiteral("100 g to go until the ladybird moves in.") },
        { "every visitor in", bushWith(1, 0, 1, allFive), QStringLiteral("Sprout  ·  1 picked · 2 g"),
            QStringLiteral("Nothing ripe right now.") },
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure message, since the cases share the same checks.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(berrypage::headline(c.bush), c.headline);
        EXPECT_EQ(berrypage::ripeHint(c.bush), c.hint);
    }
}

TEST(BerryPage, PickAllIsOfferedFromTwoRipeBerriesAndSkipsHiddenOnes)
{
    // Only ripe berries count towards the offer; the four picked ones make no difference.
    EXPECT_FALSE(berrypage::offersPickAll(bushWith(4, 0)));
    EXPECT_FALSE(berrypage::offersPickAll(bushWith(4, 1)));
    EXPECT_TRUE(berrypage::offersPickAll(bushWith(4, 2)));

    // Forty picks give a bush with six places, so five ripe berries fit on it. Hiding the second
    // and the fourth must leave 5 - 2 = 3.
    const BerryBushState bush = bushWith(40, 5);
    const GardenModel model = GardenModel::make(bush, utc(2027, 1, 15), false, gardenUtc());
    const QSet<QUuid> hidden { bush.ripe[1].id, bush.ripe[3].id };
    const auto items = berrypage::pickAllItems(model, hidden);
    ASSERT_EQ(items.size(), 3);
    // The position has to come from the same model that placed the berry, otherwise the pick would
    // start beside the berry on screen.
    for (const auto& [berry, at] : items) {
        EXPECT_FALSE(hidden.contains(berry.id));
        EXPECT_EQ(at, model.spotPosition(berry));
    }
}

TEST(BerryPage, TheChooserIsAMenuBelow560AndTheShelfStacksBelow640)
{
    // At width 0 both functions answer as for a wide page, so neither narrow layout is chosen
    // before a width is known. The limits themselves belong to the wide side: 560 already shows no
    // menu and 640 is already wide.
    EXPECT_FALSE(berrypage::chooserIsMenu(0)); // not measured yet
    EXPECT_TRUE(berrypage::chooserIsMenu(559));
    EXPECT_FALSE(berrypage::chooserIsMenu(560));
    EXPECT_TRUE(berrypage::shelfIsWide(0));
    EXPECT_FALSE(berrypage::shelfIsWide(639));
    EXPECT_TRUE(berrypage::shelfIsWide(640));
}

TEST(BerryPage, TheModelFollowsTheServiceAndKeepsItsSection)
{
    EnglishLocale english;
    BerryHarness h;
    h.install(bushWith(6, 1)); // a seedling holds two
    // Declared after the harness, so it is destroyed first and does not outlive the service it was
    // given.
    BerryGardenViewModel model(*h.service, h.clock, [] { return gardenUtc(); });
    // Attached once the model exists, so only changes from here on are counted.
    QSignalSpy changed(&model, &BerryGardenViewModel::stateChanged);
    // One ripe berry is too few for picking all; the second one below turns the offer on.
    EXPECT_FALSE(model.state().offersPickAll);
    EXPECT_EQ(model.state().section, BerrySection::growth);

    // A session that just ended ripens a second berry: the page hears of it without a reload.
    LockSession session;
    session.id = QUuid::createUuid();
    // The session lasts 31 minutes against a goal of 30, which satisfies the ripening rule of at
    // least 30 minutes.
    session.startTime = h.clock.now().addSecs(-31 * 60);
    session.goalMinutes = 30;
    session.endTime = h.clock.now();
    session.outcome = LockSession::Outcome::completed;
    // The seedling has one of its two places free; on a full bush nothing would ripen and the
    // checks below would have no change to see.
    ASSERT_TRUE(h.service->ripen(session).has_value());
    EXPECT_EQ(model.state().headline, QStringLiteral("2 berries are ripe"));
    EXPECT_TRUE(model.state().offersPickAll);
    EXPECT_EQ(changed.size(), 1);

    // Setting the section it already has emits nothing, so two calls add one signal to the one
    // from ripening.
    model.setSection(BerrySection::book);
    model.setSection(BerrySection::book);
    EXPECT_EQ(changed.size(), 2);
    // A change coming from the service must not throw the reader back to the growth section.
    h.service->setShowsAllVisitors(true);
    EXPECT_EQ(model.state().section, BerrySection::book);
}

TEST(BerryPage, NextVisitorMeasuresTheWayBetweenThresholds)
{
    EnglishLocale english;
    struct Case
    {
        const char* name;
        BerryBushState bush;
        BerryVisitor portrait;
        QString subtitle;
        std::optional<double> fraction;
    };
    // The fraction is measured from the previous threshold to the next one, so it starts again at
    // 0 for each visitor: (300 - 250) / (500 - 250) = 0.2. While the bees are due but not in, 300
    // g of 250 is held at 1.0. Once all are in there is no way left to measure, so the fraction is
    // empty and the last visitor's portrait stays.
    const Case cases[] = {
        { "nothing picked", bushWith(0, 0), BerryVisitor::bees, QStringLiteral("250 g to go, at 250 g"),
            0.0 },
        { "bees due", bushWith(15, 0, 10), BerryVisitor::bees, QStringLiteral("0 g to go, at 250 g"), 1.0 },
        // 300 g with the bees in: 50 of the 250 g from the bees to the ladybird.
        { "ladybird next", bushWith(15, 0, 10, { QStringLiteral("bees") }), BerryVisitor::ladybird,
            QStringLiteral("200 g to go, at 500 g"), 0.2 },
        { "all in",
            bushWith(1, 0, 1,
                { QStringLiteral("bees"), QStringLiteral("ladybird"), QStringLiteral("robin"),
                    QStringLiteral("hedgehog"), QStringLiteral("fox") }),
            BerryVisitor::fox, QStringLiteral("All five moved in"), std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const berrypage::NextVisitorLine line = berrypage::nextVisitorLine(c.bush);
        EXPECT_EQ(line.portrait, c.portrait);
        EXPECT_EQ(line.subtitle, c.subtitle);
        // A mismatch ends the test here, so the comparison below does not dereference an empty
        // optional.
        ASSERT_EQ(line.fraction.has_value(), c.fraction.has_value());
        if (c.fraction) {
            EXPECT_DOUBLE_EQ(*line.fraction, *c.fraction);
        }
    }
}

TEST(BerryGrowth, TextsBarAndTheOneTileMarkedHere)
{
    EnglishLocale english;
    struct Case
    {
        int picks;
        QString text;
        double progress;
        int here;
    };
    // The bar runs from the threshold of the present stage to that of the next. Four picks lie
    // between the Sprout's 1 and the Seedling's 5, giving (4 - 1) / (5 - 1) = 0.75. Stage 7 begins
    // at 200 and has nothing after it, so 230 picks change the text's number but neither the bar
    // nor the marked tile.
    const Case cases[] = {
        { 0, QStringLiteral("0 picks. 1 more until it's a Sprout."), 0, 0 },
        { 4, QStringLiteral("4 picks. 1 more until it's a Seedling."), 0.75, 1 },
        { 200, QStringLiteral("200 picks. Fully grown. It keeps filling jars."), 1, 7 },
        { 230, QStringLiteral("230 picks. Fully grown. It keeps filling jars."), 1, 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picks);
        // Counts above one still make one pick each.
        BerryBushState bush = bushWith(c.picks, 0, 4);
        // Seed 0 is that of a bush not seeded yet; the growth section must still receive 1.
        bush.seed = 0;
        const berrypage::Growth growth = berrypage::growth(bush, utc(2027, 4, 2), gardenUtc());
        EXPECT_EQ(growth.nextText, c.text);
        EXPECT_DOUBLE_EQ(growth.progress, c.progress);
        EXPECT_EQ(growth.seed, 1);
        EXPECT_EQ(growth.season, BerrySeason::spring);
        // Stages 0 to 7 have a tile each. Comparing the mark on each tile with the expected stage
        // catches a second marked tile as well as a missing one.
        ASSERT_EQ(growth.tiles.size(), 8);
        for (const berrypage::GrowthTile& tile : growth.tiles)
            EXPECT_EQ(tile.here, tile.stage == c.here) << tile.stage;
    }
    // The captions describe the stages and not this bush, so an empty one is enough. The number
    // after "holds" is how many ripe berries a stage has room for.
    const berrypage::Growth growth = berrypage::growth(bushWith(0, 0), utc(2027, 4, 2), gardenUtc());
    EXPECT_EQ(growth.tiles[0].caption, QStringLiteral("Day one"));
    EXPECT_EQ(growth.tiles[1].caption, QStringLiteral("From the first pick · holds 1"));
    EXPECT_EQ(growth.tiles[3].caption, QStringLiteral("From 15 picks · holds 4"));
    EXPECT_EQ(growth.tiles[7].caption, QStringLiteral("From 200 picks · holds 12"));
}

TEST(BerryVisitors, ProgressAndChipsBetweenThresholds)
{
    EnglishLocale english;
    // 300 g picked, the bees in (out of order: the robin too), the ladybird next.
    const berrypage::Visitors visitors
        = berrypage::visitors(bushWith(15, 0, 10, { QStringLiteral("bees"), QStringLiteral("robin") }));
    // The next visitor is the first one in order who is still missing, so the robin being in
    // already does not skip the ladybird. Fifteen entries of ten 2 g berries weigh 300 g, and 500
    // - 300 leaves 200 g.
    EXPECT_EQ(
        visitors.progressText, QStringLiteral("300 g picked. 200 g to go until the ladybird moves in."));
    EXPECT_DOUBLE_EQ(visitors.progress, 0.2);
    ASSERT_EQ(visitors.cards.size(), 5);
    EXPECT_EQ(visitors.cards[0].movesInAt, QStringLiteral("MOVES IN AT 250 g"));
    EXPECT_TRUE(visitors.cards[0].movedIn);
    // Only the start is compared; the month's wording is checked for each language in BerryTexts.
    EXPECT_TRUE(visitors.cards[0].chip.startsWith(QStringLiteral("Here since 3 ")));
    EXPECT_EQ(visitors.cards[1].chip, QStringLiteral("200 g to go"));
    EXPECT_TRUE(visitors.cards[2].movedIn);
    // Larger weights switch to kilograms. A card measures from the total picked to its own
    // threshold: 300 g picked and 4.7 kg left put this one at about 5 kg.
    EXPECT_EQ(visitors.cards[4].chip, QStringLiteral("4.7 kg to go"));

    // With nothing picked the text still names the bees and the full 250 g, unlike the ripe hint
    // for the same bush.
    const berrypage::Visitors fresh = berrypage::visitors(bushWith(0, 0));
    EXPECT_EQ(fresh.progressText, QStringLiteral("0 g picked. 250 g to go until the bees move in."));
    EXPECT_DOUBLE_EQ(fresh.progress, 0);
    EXPECT_EQ(fresh.cards[0].chip, QStringLiteral("250 g to go"));
}

TEST(BerryBook, ARareKindIsRevealedByItsFirstPick)
{
    EnglishLocale english;
    BerryBushState bush = bushWith(0, 0);
    bush.picked.append(makeBerry(QStringLiteral("quince"), 5, 0, utc(2026, 12, 2))); // names no kind
    // Taken before the moon berry is added, so the two books can be compared at the end.
    const berrypage::Book before = berrypage::book(bush);
    QList<BerryKind> rareOrder;
    for (const berrypage::BookCard& card : before.rare)
        rareOrder.append(card.kind);
    // The order is checked in full because the checks below address cards by position, such as 1
    // for blossom and 5 for moon.
    EXPECT_EQ(rareOrder,
        (QList<BerryKind> { BerryKind::golden, BerryKind::blossom, BerryKind::honey, BerryKind::ember,
            BerryKind::frost, BerryKind::moon, BerryKind::star, BerryKind::prism }));
    EXPECT_EQ(before.everyday[0].picked, QStringLiteral("None picked yet"));
    // A kind not found yet gives away its weight but keeps back its name, glow, line and picked
    // count.
    const berrypage::BookCard& hidden = before.rare[5];
    EXPECT_FALSE(hidden.found);
    EXPECT_FALSE(hidden.glows);
    EXPECT_EQ(hidden.name, QStringLiteral("Not found yet"));
    EXPECT_EQ(hidden.grams, QStringLiteral("30 g"));
    EXPECT_FALSE(hidden.line.has_value());
    EXPECT_FALSE(hidden.picked.has_value());
    EXPECT_TRUE(before.rare[1].odds.startsWith(QStringLiteral("Spring only · about 1 in ")));

    // One pick of count 3 is enough to reveal the kind, and its weight follows the count: 3 x 30 g
    // = 90 g.
    bush.picked.append(makeBerry(QStringLiteral("moon"), 3, 0, utc(2026, 12, 3)));
    const berrypage::Book after = berrypage::book(bush);
    const berrypage::BookCard& moon = after.rare[5];
    EXPECT_TRUE(moon.found);
    EXPECT_TRUE(moon.glows);
    EXPECT_EQ(moon.name, berrykind::name(BerryKind::moon));
    EXPECT_TRUE(moon.line.has_value());
    EXPECT_EQ(moon.picked, QStringLiteral("3 picked · 90 g"));
    EXPECT_EQ(after.everyday[0].picked, QStringLiteral("None picked yet")); // the unknown kind counts nowhere
    // The whole golden card is compared, so finding one kind must leave another unfound card as it
    // was.
    EXPECT_EQ(after.rare[0], before.rare[0]);
}

TEST(BerryShelf, JarsOldestFirstAndTheLastEightPickedNewestFirst)
{
    EnglishLocale english;
    BerryBushState bush = bushWith(0, 0);
    // Even steps fall in October and odd ones in November, on days 1 to 10, so each month gets
    // five entries and the list is not in date order. The only golden berry comes last, on 10
    // November.
    for (int i = 0; i < 10; ++i) {
        Berry berry = makeBerry(i == 9 ? QStringLiteral("golden") : QStringLiteral("blueberry"), 1, 0,
            utc(2026, 10 + i % 2, 1 + i));
        bush.picked.append(berry);
    }
    // Without a picking date the ripening date stands in, which puts this berry into the January
    // jar.
    Berry unpickedDate = makeBerry(QStringLiteral("??"), 2, 0, std::nullopt, utc(2027, 1, 5));
    bush.picked.append(unpickedDate);
    const berrypage::Shelf shelf = berrypage::shelf(bush, utc(2027, 1, 15), gardenUtc());
    QStringList months;
    for (const berrypage::ShelfJar& jar : shelf.jars)
        months.append(jar.jar.month);
    // December has no berries and is not this month, so it gets no jar between November and
    // January.
    EXPECT_EQ(months,
        (QStringList { QStringLiteral("2026-10"), QStringLiteral("2026-11"), QStringLiteral("2027-01") }));
    EXPECT_TRUE(shelf.jars.first().leftEnd);
    EXPECT_FALSE(shelf.jars.first().rightEnd);
    EXPECT_TRUE(shelf.jars.last().rightEnd);
    EXPECT_EQ(shelf.jars.last().status, QStringLiteral("This month, still open"));
    // A kind with an unknown name weighs as much as a blueberry here: count 2 x 2 g = 4 g. The
    // book, in contrast, leaves such berries out.
    EXPECT_EQ(shelf.jars.last().countLine, QStringLiteral("2 berries · 4 g"));
    EXPECT_EQ(shelf.jars[0].status, QStringLiteral("0 rare · 2026"));
    EXPECT_EQ(shelf.jars[1].status, QStringLiteral("1 rare · 2026"));

    ASSERT_EQ(shelf.recent.size(), 8);
    EXPECT_EQ(shelf.recent[0].berry.id, unpickedDate.id);
    EXPECT_EQ(shelf.recent[0].kind, BerryKind::blueberry);
    EXPECT_EQ(shelf.recent[0].weight, QStringLiteral("4 g"));
    EXPECT_TRUE(shelf.recent[0].date.contains(QStringLiteral("5"))); // dated by its ripening
    EXPECT_TRUE(shelf.recent[1].rare);
    // Newest means last in the picked list, not latest by date. The 11 entries have indexes 0 to
    // 10, and the last eight run from 10 down to 3. Sorted by date, index 6 would stand here
    // instead.
    EXPECT_EQ(shelf.recent[7].berry.id, bush.picked[3].id);

    // The present month has a jar even when nothing was picked, so the shelf is not bare, and a
    // single jar carries both ends.
    const berrypage::Shelf empty = berrypage::shelf(bushWith(0, 0), utc(2027, 1, 15), gardenUtc());
    ASSERT_EQ(empty.jars.size(), 1);
    EXPECT_TRUE(empty.jars[0].leftEnd && empty.jars[0].rightEnd);
    EXPECT_EQ(empty.jars[0].countLine, QStringLiteral("0 berries · 0 g"));
    EXPECT_TRUE(empty.recent.isEmpty());
}

// The program's language, set for one test, and a desktop locale of another language under it.
struct BerryLanguage
{
    // A default-constructed QLocale is a copy of the current default. Both members are initialized
    // before the constructor body runs, so they hold the old values when it sets the new ones.
    QLocale previousLocale;
    AppLanguage previousLanguage = currentLanguage();
    BerryLanguage(AppLanguage language, const QLocale& desktop)
    {
        QLocale::setDefault(desktop);
        setCurrentLanguage(language);
    }
    // Also runs when an ASSERT leaves the test early, so the language does not leak into the tests
    // after it.
    ~BerryLanguage()
    {
        setCurrentLanguage(previousLanguage);
        QLocale::setDefault(previousLocale);
    }
};

TEST(BerryTexts, MonthsAndCountsSpeakTheProgramsLanguage)
{
    // German is neither of the tested languages, so a month name taken from the desktop instead of
    // the program would not match.
    const QLocale german(QLocale::German, QLocale::Germany);
    BerryBushState bush = bushWith(1, 0, 1, { QStringLiteral("bees") });
    // Has no picking date, so its jar and its date in the recent list both come from the ripening
    // on 9 March 2026.
    bush.picked.append(makeBerry(QStringLiteral("moon"), 1, 0, std::nullopt, utc(2026, 3, 9)));
    const QDateTime now = utc(2027, 1, 15);
    struct Case
    {
        AppLanguage language;
        const char* label;
        const char* closedTitle;
        const char* headline;
        const char* growthOne;
        const char* growthFour;
        const char* moonPicked;
        const char* jarCount;
        const char* closedStatus;
        const char* since;
        const char* lately;
    };
    // One pick and four picks cover singular and plural on both sides of the sentence. The
    // Seedling begins at 5, so they leave 4 and 1, and Spanish changes the verb as well: "Faltan
    // 4" but "Falta 1".
    const Case cases[] = {
        { AppLanguage::en, "March", "Mar 2026", "Sprout  ·  1 picked · 2 g",
            "1 pick. 4 more until it's a Seedling.", "4 picks. 1 more until it's a Seedling.",
            "1 picked · 30 g", "1 berry · 30 g", "1 rare · 2026", "Here since 3 Nov", "Mon 9 Mar" },
        { AppLanguage::esLatin, "marzo", "mar 2026", "Brote  ·  1 recogida · 2 g",
            "1 recogida. Faltan 4 para llegar a Plántula.", "4 recogidas. Falta 1 para llegar a Plántula.",
            "1 recogida · 30 g", "1 baya · 30 g", "1 rara · 2026", "Aquí desde el 3 nov", "lun 9 mar" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.language).toStdString());
        // Lives for one pass of the loop, so the old language is back before the next case sets
        // its own.
        const BerryLanguage language(c.language, german);
        EXPECT_EQ(BerryJar::label(QStringLiteral("2026-03")), QString::fromUtf8(c.label));
        EXPECT_EQ(berrypage::headline(bushWith(1, 0)), QString::fromUtf8(c.headline));
        EXPECT_EQ(
            berrypage::growth(bushWith(1, 0), now, gardenUtc()).nextText, QString::fromUtf8(c.growthOne));
        EXPECT_EQ(
            berrypage::growth(bushWith(4, 0), now, gardenUtc()).nextText, QString::fromUtf8(c.growthFour));
        EXPECT_EQ(berrypage::book(bush).rare[5].picked, QString::fromUtf8(c.moonPicked));
        EXPECT_EQ(berrypage::visitors(bush).cards[0].chip, QString::fromUtf8(c.since));

        const berrypage::Shelf shelf = berrypage::shelf(bush, now, gardenUtc());
        // March holds the moon berry, December 2026 the blueberry, and January 2027 is the open
        // jar, present though empty.
        ASSERT_EQ(shelf.jars.size(), 3);
        // A closed jar wears its month and year; the garden's open jar only its month.
        EXPECT_EQ(shelf.jars[0].label, QString::fromUtf8(c.closedTitle));
        EXPECT_EQ(shelf.jars[0].countLine, QString::fromUtf8(c.jarCount));
        EXPECT_EQ(shelf.jars[0].status, QString::fromUtf8(c.closedStatus));
        // Seen from 20 March 2026 the same month is still open, so its label has no year.
        EXPECT_EQ(GardenModel::make(bush, utc(2026, 3, 20), false, gardenUtc()).jarLabel,
            QString::fromUtf8(c.label));
        // The moon berry was appended last and therefore leads the list, although its date is the
        // older one.
        EXPECT_EQ(shelf.recent[0].date, QString::fromUtf8(c.lately));
    }
}

} // namespace
} // namespace tarnwick
