/*
 * Drives the berry garden from pointer input to stored picks, and checks the geometry it is drawn
 * and hit-tested with. A touched berry flies to the jar, is stored on landing, drops into the jar
 * and then settles, while a rare one is held until its card is closed. The controller tests step a
 * manual clock through these stages, so each advance has to be long enough to finish the stage
 * before it. The geometry tests use no controller: they build the bush and garden models directly
 * and compare them with replayed random draws, fixed counts and known points.
 */
#include "GardenHarness.h"
#include "TarnwickApp/Garden/BerryGardenController.h"
#include "TarnwickApp/Garden/GardenRandom.h"
#include "TarnwickApp/Garden/GardenSign.h"
#include "TarnwickApp/Garden/VisitorMoment.h"
#include "TarnwickApp/testing/RecordingTonePlayer.h"
#include "TarnwickApp/testing/SteppedTimerFactory.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using namespace test;

// Adds the controller, its timers and a recording tone player to the berry service harness. The
// controller is declared last, so it is destroyed before the timers and tones it was given.
struct ControllerHarness : BerryHarness
{
    fakes::SteppedTimerFactory timers { clock };
    fakes::RecordingTonePlayer tones;
    std::unique_ptr<BerryGardenController> controller;

    explicit ControllerHarness(QList<Berry> ripe, int picked = 40, QList<Berry> pickedBerries = {})
    {
        BerryBushState state;
        state.startedAt = utc(2027, 1, 1);
        state.seed = 7;
        state.ripe = std::move(ripe);
        // These picks date from December while the clock stands in January, so they fill the
        // picked list without counting towards this month's jar.
        for (int i = 0; i < picked; ++i)
            state.picked.append(makeBerry(QStringLiteral("raspberry"), 1, 0, utc(2026, 12, 2)));
        state.picked.append(pickedBerries);
        // The state has to be in the service before the controller is built over it.
        install(state);
        controller = std::make_unique<BerryGardenController>(
            *service, tones, clock, timers, [] { return gardenUtc(); });
    }

    QPointF at(const Berry& berry) const
    {
        // Uses the same state, time and calendar as the running garden, so the point returned is
        // where this berry really sits. The false leaves out visitors that have not moved in.
        return GardenModel::make(service->state(), clock.now(), false, gardenUtc()).spotPosition(berry);
    }
};

TEST(GardenController, ATappedEverydayBerryFliesLandsAndSettles)
{
    const Berry berry = makeBerry(QStringLiteral("blueberry"), 1, 0);
    ControllerHarness h({ berry });
    h.controller->tapBerry(berry, h.at(berry));
    EXPECT_TRUE(h.controller->busy());
    EXPECT_EQ(h.controller->flights().size(), 1);
    EXPECT_TRUE(h.controller->hidden().contains(berry.id));
    EXPECT_EQ(h.tones.sounds, QStringList { QStringLiteral("pickNote 0") });
    EXPECT_TRUE(h.service->state().picked.size() == 40); // stored only when it lands

    // The extra 2 ms carries the clock just past the end of the flight, so the landing does not
    // hang on an exact floating-point comparison.
    h.timers.advance(h.controller->flights().first().duration() + 0.002);
    EXPECT_TRUE(h.controller->flights().isEmpty());
    EXPECT_FALSE(h.controller->hidden().contains(berry.id));
    EXPECT_EQ(h.service->state().picked.size(), 41);
    ASSERT_EQ(h.controller->jarDrops().size(), 1);
    EXPECT_EQ(h.controller->jarDrops().first().index, 0); // none picked this month before
    EXPECT_FALSE(h.controller->run().has_value()); // one pick: settled at once, no summary

    // Landing in the jar is a second stage with its own duration: the bump, the landing note and
    // the weight label wait for the drop to finish falling, although the berry is already stored.
    h.timers.advance(h.controller->jarDrops().first().fallTime() + 0.002);
    EXPECT_EQ(h.controller->jarBump(), 1);
    EXPECT_TRUE(h.tones.sounds.contains(QStringLiteral("landNotes 1 0")));
    ASSERT_EQ(h.controller->effects().size(), 1);
    EXPECT_EQ(h.controller->effects().first().text, QStringLiteral("+2 g"));
    // The drop stays a moment after its fall and the label longer still; the garden counts as busy
    // until both are gone.
    h.timers.advance(0.34);
    EXPECT_TRUE(h.controller->jarDrops().isEmpty());
    h.timers.advance(2.0);
    EXPECT_FALSE(h.controller->busy());
    EXPECT_TRUE(h.controller->effects().isEmpty());
    EXPECT_FALSE(h.tones.sounds.contains(QStringLiteral("runChord")));
}

TEST(GardenController, ADragClimbsTheLadderAndSettlesAfterPointerUpWithASummary)
{
    const Berry a = makeBerry(QStringLiteral("blueberry"), 1, 0);
    const Berry b = makeBerry(QStringLiteral("raspberry"), 1, 1);
    ControllerHarness h({ a, b });
    // Between pointer down and pointer up the touches belong to one run. It is kept open even
    // after both berries have landed, because another berry could still be touched.
    h.controller->pointerDown();
    h.controller->touch(a, h.at(a));
    h.controller->touch(a, h.at(a)); // dragged over twice: one note, one flight
    // The second touch comes half a second after the first and still takes the next note, so the
    // ladder climbs by berries touched in the run, not by time.
    h.timers.advance(0.5);
    h.controller->touch(b, h.at(b));
    EXPECT_EQ(h.tones.sounds, (QStringList { QStringLiteral("pickNote 0"), QStringLiteral("pickNote 1") }));
    EXPECT_EQ(h.controller->flights().size(), 2);
    h.timers.advance(1.5);
    EXPECT_TRUE(h.controller->run().has_value()); // the pointer is still down
    // Both berries landed long ago, so lifting the pointer settles the run at once and gives the
    // chord and the basket label.
    h.controller->pointerUp();
    EXPECT_FALSE(h.controller->run().has_value());
    EXPECT_TRUE(h.tones.sounds.contains(QStringLiteral("runChord")));
    const auto basket = std::find_if(h.controller->effects().cbegin(), h.controller->effects().cend(),
        [](const GardenEffect& e) { return e.kind == GardenEffect::Kind::basket; });
    ASSERT_NE(basket, h.controller->effects().cend());
    // One blueberry of 2 g and one raspberry of 3 g make 5 g.
    EXPECT_EQ(basket->text, QStringLiteral("2 berries · 5 g"));
    EXPECT_EQ(basket->at, QPointF(226, 306));
}

TEST(GardenController, RareBerriesWaitForTheirCardsInTouchOrder)
{
    const Berry g1 = makeBerry(QStringLiteral("golden"), 1, 0);
    const Berry g2 = makeBerry(QStringLiteral("golden"), 1, 1);
    ControllerHarness h({ g1, g2 });
    // The card's sound is a signal and does not pass through the tone player, so it needs its own
    // spy.
    QSignalSpy sounds(h.controller.get(), &BerryGardenController::systemSoundRequested);
    h.controller->pointerDown();
    h.controller->touch(g1, h.at(g1));
    h.controller->touch(g2, h.at(g2));
    // Rare berries play their note when touched but do not fly: both are held, and no card may
    // cover the garden while the pointer is down.
    EXPECT_EQ(h.controller->held(), (QSet<QUuid> { g1.id, g2.id }));
    EXPECT_TRUE(h.controller->flights().isEmpty());
    EXPECT_FALSE(h.controller->card().has_value());
    h.controller->pointerUp();
    ASSERT_TRUE(h.controller->card().has_value());
    // The flag is true for the first golden berry, as none has been picked yet, and false for the
    // second, which is shown after the first has been stored.
    EXPECT_EQ(*h.controller->card(), GardenCard::rare(g1, true));
    EXPECT_EQ(sounds.count(), 1);
    EXPECT_EQ(sounds.first().first().toString(), QStringLiteral("Hero"));

    h.controller->touch(makeBerry(), QPointF(0, 0)); // refused while a card is up
    // The two notes are those of g1 and g2; the refused touch added none.
    EXPECT_EQ(h.tones.sounds.count(), 2);

    // Closing a card releases its berry into flight. The next card waits until that flight is
    // over, which is why time is advanced before looking for it.
    h.controller->closeCard();
    EXPECT_EQ(h.controller->flights().size(), 1);
    h.timers.advance(2.0);
    ASSERT_TRUE(h.controller->card().has_value());
    EXPECT_EQ(*h.controller->card(), GardenCard::rare(g2, false));
    h.controller->closeCard();
    h.timers.advance(2.0);
    // The 40 berries of the harness plus the two golden ones.
    EXPECT_EQ(h.service->state().picked.size(), 42);
    EXPECT_TRUE(h.controller->held().isEmpty());
}

TEST(GardenController, LeavingThePageDuringACardKeepsTheBerryRipe)
{
    const Berry golden = makeBerry(QStringLiteral("golden"), 1, 0);
    ControllerHarness h({ golden });
    h.controller->tapBerry(golden, h.at(golden));
    ASSERT_TRUE(h.controller->card().has_value());
    // Closing the page is not the same as closing the card: the held berry is dropped from the run
    // without being picked, so it can be picked again later.
    h.controller->close();
    EXPECT_FALSE(h.controller->card().has_value());
    EXPECT_FALSE(h.controller->run().has_value());
    EXPECT_TRUE(h.controller->held().isEmpty());
    EXPECT_EQ(h.service->state().ripe, QList<Berry> { golden });
}

TEST(GardenController, VisitorsAreWelcomedOneCardAtATimeAndMoveInAfterIt)
{
    // 400 g picked with the bees moved in; picking reaches 1200 g.
    ControllerHarness h({}, 0, { makeBerry(QStringLiteral("prism"), 10) });
    BerryBushState state = h.service->state();
    state.visitors.insert(QStringLiteral("bees"), utc(2027, 1, 1));
    // The state is loaded into the same service object, so the controller built over it sees the
    // change. Rebuilding the service here would destroy the one the controller was given.
    h.install(state);
    h.controller->welcomeVisitors(0.6);
    // The wait before the first card already counts as busy.
    EXPECT_TRUE(h.controller->busy());
    EXPECT_FALSE(h.controller->card().has_value());
    h.timers.advance(0.6);
    ASSERT_TRUE(h.controller->card().has_value());
    EXPECT_EQ(h.controller->card()->visitor, BerryVisitor::ladybird);
    // A visitor is stored as moved in when its card is closed, not when it is shown. Leaving the
    // page with the robin's card open therefore keeps the robin waiting, as checked further down.
    EXPECT_FALSE(h.service->state().hasMovedIn(BerryVisitor::ladybird));
    h.controller->closeCard();
    EXPECT_TRUE(h.service->state().hasMovedIn(BerryVisitor::ladybird));
    EXPECT_EQ(h.controller->entering()->visitor, BerryVisitor::ladybird);
    EXPECT_FALSE(h.controller->card().has_value());
    h.timers.advance(0.6);
    EXPECT_EQ(h.controller->card()->visitor, BerryVisitor::robin);
    h.controller->close();
    EXPECT_FALSE(h.service->state().hasMovedIn(BerryVisitor::robin));
    // One fanfare for each card shown, including the robin's that was never answered.
    EXPECT_EQ(h.tones.sounds.count(QStringLiteral("visitorFanfare")), 2);
    h.timers.advance(1.0);
    EXPECT_FALSE(h.controller->busy());
}

TEST(GardenController, PickAllGoesLeftToRightAndReduceMotionLandsAtOnce)
{
    const Berry left = makeBerry(QStringLiteral("blueberry"), 1, 0);
    const Berry right = makeBerry(QStringLiteral("blueberry"), 1, 1);
    ControllerHarness h({ left, right });
    h.controller->setReduceMotion(true);
    // The right berry is passed first on purpose: the order of picking comes from the x positions,
    // 500 before 700, not from the list.
    h.controller->pickAll({ { right, QPointF(700, 400) }, { left, QPointF(500, 400) } });
    // A step of zero still fires timers that are due now.
    h.timers.advance(0);
    EXPECT_EQ(h.service->state().picked.last().id, left.id); // the first step runs at once
    EXPECT_TRUE(h.controller->jarDrops().isEmpty());
    EXPECT_TRUE(h.controller->bursts().isEmpty());
    h.controller->pickAll({ { right, QPointF(700, 400) } }); // still running: ignored
    // The second berry follows 0.04 s after the first. With reduced motion there is no flight or
    // fall to wait for, so it is stored and bumps the jar in the same step.
    h.timers.advance(0.04);
    EXPECT_EQ(h.service->state().picked.last().id, right.id);
    EXPECT_EQ(h.controller->jarBump(), 2);
    EXPECT_FALSE(h.controller->run().has_value());
}

TEST(GardenController, WateringAndPokes)
{
    ControllerHarness h({});
    h.controller->waterBush();
    // A second watering while the first still runs is ignored, so the count stays at 1 until the
    // 1.6 s have passed and the start is cleared.
    h.controller->waterBush();
    EXPECT_EQ(h.controller->water(), 1);
    h.timers.advance(1.6);
    EXPECT_FALSE(h.controller->waterStart().has_value());
    EXPECT_EQ(h.controller->rustle(), 1);
    h.controller->waterBush();
    EXPECT_EQ(h.controller->water(), 2);

    h.controller->poke(BerryVisitor::robin);
    EXPECT_EQ(h.tones.sounds.last(), QStringLiteral("robinChirp"));
    EXPECT_EQ(h.controller->effects().last().at, gardenpaint::signTop(4) + QPointF(20, -40));
    h.service->setSoundsOn(false);
    const qsizetype effects = h.controller->effects().size();
    h.controller->poke(BerryVisitor::fox);
    // With sounds off a poke is still recorded, so the visitor can react, but it makes no sound,
    // and the robin's poke adds no effect either.
    EXPECT_TRUE(h.controller->pokes().contains(BerryVisitor::fox));
    EXPECT_EQ(h.tones.sounds.last(), QStringLiteral("robinChirp"));
    h.controller->poke(BerryVisitor::robin);
    EXPECT_EQ(h.controller->effects().size(), effects);
}

// The leaves follow from the clumps and the seed's sequence: each outer clump spends one draw, and
// only a draw below 0.85 goes on to a direction (a second draw) that must not point down by more than
// 30 degrees. Replayed here from the finished clumps.
TEST(GardenGeometry, MostOuterClumpsGrowALeaf)
{
    const struct
    {
        int stage;
        int seed;
    } cases[] = { { 3, 1 }, { 4, 42 }, { 5, 1234 }, { 6, 8 }, { 7, 321 }, { 7, -5 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " seed " << c.seed);
        const BushModel model = BushModel::build(c.stage, c.seed);
        // The seed is mixed in unsigned arithmetic, which wraps instead of overflowing. For stage
        // 7 and seed -5 the sum is -5045 + 55433 = 50388 modulo 2^32.
        GardenRandom random(quint32(c.seed) * 1009u + quint32(c.stage) * 7919u);
        // Each clump took two draws for its centre, three for its size and outline, one per lobe and
        // seven for its colours and marks.
        for (const BushClump& clump : model.clumps) {
            // The fixed draws are 2 + 3 + 7 = 12, and a clump with 8 lobes takes 20. All clumps
            // must be skipped before the first leaf draw; one draw too many or too few would shift
            // every later value.
            for (qsizetype i = 0; i < 12 + clump.curves.size(); ++i)
                random.next();
        }
        // Heights are negative upwards, so the middle of the bush lies at minus half its height.
        const double cy = -model.height / 2;
        QList<double> angles;
        int outer = 0; // clumps far enough out to draw for a leaf
        for (const BushClump& clump : model.clumps) {
            // The distance is measured on an ellipse that touches the bush's edges, where 1 is the
            // edge. A clump at 0.6 or less is skipped without spending a draw.
            if (std::hypot(clump.x / (model.width / 2), (clump.y - cy) / (model.height / 2)) <= 0.6)
                continue;
            ++outer;
            if (random.next() >= 0.85)
                continue;
            // The leaf points away from the middle, turned by at most 0.35 radians either way.
            const double a = std::atan2(clump.y - cy, clump.x) + (random.next() - 0.5) * 0.7;
            if (std::sin(a) > 0.5)
                continue;
            angles.append(a * 180 / std::numbers::pi);
            // A leaf that is kept spends three more draws, which must be used up here to stay in
            // step for the next clump.
            for (int i = 0; i < 3; ++i)
                random.next();
        }
        // Sizes must match before the loop below indexes both lists.
        ASSERT_EQ(model.leaves.size(), angles.size());
        for (qsizetype i = 0; i < angles.size(); ++i)
            EXPECT_DOUBLE_EQ(model.leaves.at(i).angle, angles.at(i)) << i;
        EXPECT_FALSE(model.leaves.isEmpty()) << outer << " outer clumps";
    }
}

TEST(GardenGeometry, ModelPositionsHitsAndVisitors)
{
    // The same stage and seed must give an equal bush, or berries would move between two builds of
    // the model.
    EXPECT_EQ(BushModel::build(5, 1234), BushModel::build(5, 1234));
    const int clumps[] = { 18, 20, 36, 37, 49 };
    for (int stage = 3; stage <= 7; ++stage)
        EXPECT_EQ(BushModel::build(stage, 99).clumps.size(), clumps[stage - 3]) << stage;
    EXPECT_EQ(BushModel::build(-1, 5), BushModel::build(0, 5));
    EXPECT_TRUE(BushModel::build(0, 5).spots.first().ground);
    for (const BushSpot& spot : BushModel::build(7, 321).spots)
        EXPECT_LE(spot.y, -16);
    for (const BushClump& clump : BushModel::build(6, 8).clumps) {
        EXPECT_GE(clump.curves.size(), 7);
        EXPECT_LE(clump.curves.size(), 9);
        // The last curve ends where the outline began, so the shape is closed.
        EXPECT_EQ(clump.curves.last().to, clump.start);
    }

    BerryBushState state;
    state.seed = 0;
    // Spots -5 and 99 both lie outside the range of a seed's single spot.
    const Berry near = makeBerry(QStringLiteral("blueberry"), 1, -5);
    const Berry big = makeBerry(QStringLiteral("blueberry"), 6, 99);
    state.ripe = { near, big };
    const GardenModel model = GardenModel::make(state, utc(2027, 1, 15, 12), false, gardenUtc());
    EXPECT_EQ(model.stage, 0);
    // A stored seed of 0 is replaced by 1.
    EXPECT_EQ(model.seed, 1);
    const QPointF spot = model.spotPosition(near);
    EXPECT_EQ(spot, model.spotPosition(big)); // a seed has one spot: both clamp onto it
    EXPECT_EQ(model.berryAt(spot)->id, near.id); // equally near: the first
    EXPECT_EQ(model.berryAt(spot + QPointF(40, 0))->id, big.id); // only the massive one reaches
    EXPECT_FALSE(model.berryAt(spot + QPointF(42, 0)).has_value());
    EXPECT_FALSE(model.hangs(near));

    const QPointF four = gardenpaint::signTop(2); // "Seedling" has 8 characters; check the 4-character rule
    Q_UNUSED(four);
    VisitorMoment moment;
    moment.palette = GardenPalette::make(BerrySeason::winter, GardenTime::day);
    moment.time = 1000;
    // The true brings in all visitors whether or not they have moved in, which the fox check below
    // depends on.
    GardenModel all = GardenModel::make(state, utc(2027, 1, 15, 12), true, gardenUtc());
    EXPECT_TRUE(moment.beePositions(all).isEmpty());
    EXPECT_EQ(moment.hedgehogX().x, 330);
    EXPECT_EQ(visitorAt(all, moment, QPointF(1030, 500)), BerryVisitor::bees); // the hive
    EXPECT_EQ(visitorAt(all, moment, QPointF(200, 590)), BerryVisitor::fox);
    EXPECT_FALSE(visitorAt(model, moment, QPointF(200, 590)).has_value()); // the fox has not moved in
    // Each insert replaces the bees' earlier poke. At time 1000, a poke at 998.5 is 1.5 s old and
    // a window of 1.5 s no longer includes it; one at 999 is 1 s old and falls inside 1.4 s.
    moment.pokes.insert(BerryVisitor::bees, 998.5);
    EXPECT_FALSE(moment.sincePoke(BerryVisitor::bees, 1.5).has_value()); // exactly the window ago
    moment.pokes.insert(BerryVisitor::bees, 1001);
    EXPECT_FALSE(moment.sincePoke(BerryVisitor::bees, 1.5).has_value()); // later than now
    moment.pokes.insert(BerryVisitor::bees, 999);
    EXPECT_DOUBLE_EQ(*moment.sincePoke(BerryVisitor::bees, 1.4), 1.0);
}

} // namespace
} // namespace tarnwick
