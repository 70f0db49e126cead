#include "../Garden/GardenHarness.h"
#include "TarnwickApp/Garden/BerryGardenController.h"
#include "TarnwickApp/Garden/BerryStage.h"
#include "TarnwickApp/Screens/Garden/BerryButton.h"
#include "TarnwickApp/Screens/Garden/BerryGardenCanvas.h"
#include "TarnwickApp/Screens/Garden/GardenCardView.h"
#include "TarnwickApp/Screens/Garden/GardenEffectsPaint.h"
#include "TarnwickApp/Screens/Garden/GardenIds.h"
#include "TarnwickApp/Screens/Garden/GardenPaint.h"
#include "TarnwickApp/Screens/Garden/GardenVisitorPaint.h"
#include "TarnwickApp/testing/RecordingTonePlayer.h"
#include "TarnwickApp/testing/SteppedTimerFactory.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/MotionValue.h"
#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QPainter>
#include <QTest>
#include <QVariantAnimation>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace tarnwick {
namespace {

using namespace test;

// A garden at a bush with places for several berries, its controller and a canvas at scale 1 (scene
// point p is view point p − (60, 130)).
struct CanvasHarness : BerryHarness
{
    fakes::SteppedTimerFactory timers { clock };
    fakes::RecordingTonePlayer tones;
    ManualTimerFactory canvasTimers;
    std::unique_ptr<BerryGardenController> controller;
    std::unique_ptr<BerryGardenCanvas> canvas;
    QList<Berry> ripe;

    explicit CanvasHarness(int berries = 3, bool allVisitors = false, std::optional<QDateTime> ripenedAt = {},
        const QString& kind = QStringLiteral("blueberry"))
    {
        BerryBushState state;
        state.startedAt = utc(2027, 1, 1);
        state.seed = 7;
        for (int i = 0; i < 60; ++i)
            state.picked.append(makeBerry(QStringLiteral("raspberry"), 1, 0, utc(2026, 12, 2)));
        for (int i = 0; i < berries; ++i)
            ripe.append(makeBerry(kind, 1, i, std::nullopt,
                ripenedAt.value_or(QDateTime(QDate(2027, 1, 10), QTime(9, 0), Qt::UTC))));
        state.ripe = ripe;
        install(state);
        if (allVisitors)
            service->setShowsAllVisitors(true);
        controller = std::make_unique<BerryGardenController>(
            *service, tones, clock, timers, [] { return gardenUtc(); });
        canvas = std::make_unique<BerryGardenCanvas>(*controller, clock, canvasTimers);
        canvas->setGarden(model());
        canvas->resize(1080, 510);
    }

    GardenModel model() const
    {
        return GardenModel::make(service->state(), clock.now(), service->showsAllVisitors(), gardenUtc());
    }
    QPoint view(const QPointF& scene) const { return canvas->toView(scene).toPoint(); }
    QPointF spot(int i) const { return model().spotPosition(ripe[i]); }
    void press(const QPointF& scene) { QTest::mousePress(canvas.get(), Qt::LeftButton, {}, view(scene)); }
    void move(const QPointF& scene) { QTest::mouseMove(canvas.get(), view(scene)); }
    void release(const QPointF& scene) { QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, view(scene)); }
    void click(const QPointF& scene)
    {
        press(scene);
        release(scene);
    }
};

TEST(GardenCanvasInput, APressOnABerryTouchesItAtOnceAndItsReleaseDoesNothingMore)
{
    CanvasHarness h;
    ASSERT_GE(h.model().bush().spots.size(), 3);
    h.press(h.spot(0));
    EXPECT_TRUE(h.controller->hidden().contains(h.ripe[0].id)); // flying before any movement
    EXPECT_EQ(h.controller->flights().size(), 1);
    h.release(h.spot(0));
    EXPECT_FALSE(h.controller->waterStart().has_value());
    EXPECT_TRUE(h.controller->pokes().isEmpty());
}

TEST(GardenCanvasInput, ADragInOneStepPicksEveryBerryOnItsPath)
{
    CanvasHarness h;
    const QPointF from = h.spot(1);
    const QPointF to = h.spot(2);
    h.press(from);
    h.move(to); // one pointer sample: the path between is sampled every 6 units
    h.release(to);
    EXPECT_EQ(h.controller->flights().size(), 2);
}

TEST(GardenCanvasInput, ClicksWaterOnlyInsideTheGardenersInnerRectAndPokeVisitors)
{
    struct Case
    {
        QPointF at;
        bool waters;
    };
    const Case cases[] = {
        { { 890, 480 }, true }, { { 818, 480 }, true }, // left edge inside
        { { 810, 480 }, false }, // inside the gardener, within 18 of its left edge
        { { 962, 480 }, false }, // right edge outside
        { { 890, 398 }, false }, // within 6 of the top
        { { 300, 200 }, false }, // the sky
    };
    for (const Case& c : cases) {
        CanvasHarness h(0);
        h.click(c.at);
        EXPECT_EQ(h.controller->waterStart().has_value(), c.waters) << c.at.x() << "," << c.at.y();
        EXPECT_TRUE(h.controller->pokes().isEmpty());
    }

    CanvasHarness visitors(0, true);
    visitors.click({ 200, 600 }); // the fox, curled by the jar
    EXPECT_TRUE(visitors.controller->pokes().contains(BerryVisitor::fox));
}

TEST(GardenCanvasInput, ADragThatWandersAndComesBackIsNotAClick)
{
    CanvasHarness h(0);
    h.press({ 890, 480 });
    h.move({ 900, 480 });
    h.move({ 890, 480 });
    h.release({ 890, 480 });
    EXPECT_FALSE(h.controller->waterStart().has_value());
}

TEST(GardenCanvasButtons, EachRipeBerryIsANamedFocusableButtonThatPicksFromTheKeyboard)
{
    EnglishLocale english;
    CanvasHarness h;
    const QList<BerryButton*> buttons = h.canvas->findChildren<BerryButton*>();
    ASSERT_EQ(buttons.size(), 3);
    BerryButton* first = h.canvas->findChild<BerryButton*>(
        gardenids::berryPrefix + h.ripe[0].id.toString(QUuid::WithoutBraces));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->accessibleName().startsWith(QStringLiteral("Pick: ")));
    EXPECT_TRUE(first->accessibleName().endsWith(QStringLiteral(" · 2 g")));
    EXPECT_TRUE(first->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(first->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

    h.canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.canvas.get()));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(h.controller->hidden().contains(h.ripe[0].id));
    EXPECT_EQ(h.canvas->findChildren<BerryButton*>().size(), 2); // a flying berry has no button
    EXPECT_NE(h.canvas->findChild<QAbstractButton*>(gardenids::water), nullptr);

    h.move(h.spot(1));
    EXPECT_EQ(h.canvas->hovered(), h.ripe[1].id);

    // Hovered, the berry springs to 1.2 past its mark and back; held, to 1.32, under reduced motion too.
    BerryButton* second = h.canvas->findChild<BerryButton*>(
        gardenids::berryPrefix + h.ripe[1].id.toString(QUuid::WithoutBraces));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->highlighted());
    MotionValue& scale = second->shownScale();
    ASSERT_TRUE(scale.isRunning());
    double highest = 1;
    for (int ms = 0; ms < scale.animation()->duration(); ms += 16) {
        scale.animation()->setCurrentTime(ms);
        highest = std::max(highest, scale.value());
    }
    EXPECT_GT(highest, 1.2);
    scale.animation()->setCurrentTime(scale.animation()->duration());
    EXPECT_DOUBLE_EQ(scale.value(), 1.2);
    MotionPreference::instance().setReducedMotion(true);
    second->setHeld(true);
    EXPECT_TRUE(scale.isRunning());
    scale.finish();
    EXPECT_DOUBLE_EQ(scale.value(), 1.32);
    MotionPreference::instance().setReducedMotion(false);
}

TEST(GardenCanvasTimers, NothingTicksWhileTheCanvasIsHiddenMinimisedOrStill)
{
    CanvasHarness h;
    EXPECT_FALSE(h.canvas->ticking()); // never shown
    h.canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.canvas.get()));
    EXPECT_TRUE(h.canvas->ticking());
    h.canvas->hide();
    EXPECT_FALSE(h.canvas->ticking());
    h.canvas->show();
    EXPECT_TRUE(h.canvas->ticking());
    h.canvas->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(h.canvas->ticking());
    h.canvas->showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(h.canvas->ticking());

    h.controller->setReduceMotion(true); // still, and nothing in the air
    EXPECT_FALSE(h.canvas->ticking());
    h.controller->waterBush(); // drops in the air move even so
    EXPECT_TRUE(h.canvas->ticking());
    h.timers.advance(1.6);
    EXPECT_TRUE(h.canvas->ticking()); // the watering ends with the bush's rustle, motion or not
    h.clock.advance(0.7);
    h.canvasTimers.fireAll(); // the next frame finds nothing moving and stops
    EXPECT_FALSE(h.canvas->ticking());
    h.controller->setReduceMotion(false);
    h.canvas->setInteractive(false);
    EXPECT_FALSE(h.canvas->ticking());
}

} // namespace
} // namespace tarnwick

namespace tarnwick {
namespace {

// The garden's own motion is paced (ten frames a second, fifteen with visitors) and a frame of it that
// would paint what the last one painted is left out; what the user set going runs every frame.
TEST(GardenCanvasTimers, AmbientFramesThatMoveNothingAreLeftOutAndAPickRunsEveryFrame)
{
    CanvasHarness h;
    h.canvas->show();
    QList<QRegion> asked;
    h.canvas->setRepaintHook([&](const QRegion& region) { asked.append(region); });
    ASSERT_EQ(h.canvasTimers.timers().size(), 1u);
    const ManualRepeatingTimer& timer = *h.canvasTimers.timers().front();
    EXPECT_EQ(timer.interval(), 100);

    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.canvas.get()));
    QImage first(h.canvas->size(), QImage::Format_RGB32);
    {
        QPainter painter(&first);
        h.canvas->paintFrame(painter, h.clock.now()); // as the first paint does
    }
    h.canvasTimers.fireAll();
    ASSERT_EQ(asked.size(), 1);
    // The timer fires again before the clock moves on (a coarse clock, a late event): nothing moved.
    h.canvasTimers.fireAll();
    EXPECT_EQ(asked.size(), 1);
    h.clock.advance(0.1); // the snow has fallen a few pixels
    h.canvasTimers.fireAll();
    EXPECT_EQ(asked.size(), 2);

    // A pick: the berry flies at the display's rate, and every frame is painted.
    h.click(h.spot(0));
    ASSERT_FALSE(h.controller->flights().isEmpty());
    EXPECT_EQ(timer.interval(), 16);
    for (int frame = 0; frame < 3; ++frame)
        h.canvasTimers.fireAll();
    EXPECT_EQ(asked.size(), 5);

    // Once everything the pick set going has settled, the garden's own pace returns.
    h.timers.advance(10);
    h.canvasTimers.fireAll();
    EXPECT_EQ(timer.interval(), 100);

    // Visitors want a quicker pace for their idle moves.
    CanvasHarness visited(0, true);
    visited.canvas->show();
    ASSERT_EQ(visited.canvasTimers.timers().size(), 1u);
    EXPECT_EQ(visited.canvasTimers.timers().front()->interval(), 66);
}

TEST(GardenCardTexts, KickerOddsAndFirstLineByCase)
{
    EnglishLocale english;
    const QDateTime now = utc(2027, 1, 15);
    auto rare = [&](const QString& kind, int count, bool first) {
        return GardenCardView::texts(GardenCard::rare(makeBerry(kind, count, 0, now), first));
    };
    EXPECT_EQ(rare(QStringLiteral("golden"), 6, false).kicker, QStringLiteral("MASSIVE FIND"));
    EXPECT_EQ(rare(QStringLiteral("golden"), 5, false).kicker, QStringLiteral("RARE FIND"));
    EXPECT_TRUE(rare(QStringLiteral("blueberry"), 1, false).odds.startsWith(QStringLiteral("About ")));
    EXPECT_TRUE(
        rare(QStringLiteral("honey"), 1, false)
            .odds.startsWith(berrySeasonName(BerrySeason::summer) + QStringLiteral(" only · about ")));
    EXPECT_FALSE(rare(QStringLiteral("golden"), 1, false).first.has_value());
    EXPECT_TRUE(rare(QStringLiteral("golden"), 1, true).first.has_value());
    EXPECT_EQ(rare(QStringLiteral("nonsense"), 1, false).title, berrykind::name(BerryKind::blueberry));
    const GardenCardView::Texts bees = GardenCardView::texts(GardenCard::welcome(BerryVisitor::bees));
    EXPECT_EQ(bees.kicker, QStringLiteral("NEW VISITOR"));
    EXPECT_EQ(bees.weight, QStringLiteral("250 g picked"));
}

TEST(GardenCardView, TheButtonReturnAndTheBackdropCloseItTheCardDoesNot)
{
    ManualClock clock;
    ManualTimerFactory timers;
    GardenCardView card(GardenCard::welcome(BerryVisitor::robin), clock, timers, false);
    card.resize(460, 620);
    int closes = 0;
    QObject::connect(&card, &GardenCardView::closeRequested, [&closes] { ++closes; });
    EXPECT_FALSE(card.ticking());
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    EXPECT_TRUE(card.ticking());
    // It comes in on a spring from nothing; its button takes clicks once it stands.
    MotionValue& appearance = card.appearance();
    ASSERT_TRUE(appearance.isRunning());
    appearance.animation()->setCurrentTime(0);
    EXPECT_NEAR(appearance.value(), 0.0, 1e-9);
    EXPECT_FALSE(card.findChild<QAbstractButton*>(gardenids::cardButton)->isVisible());
    appearance.animation()->setCurrentTime(appearance.animation()->duration());
    EXPECT_DOUBLE_EQ(appearance.value(), 1.0);

    const QRectF panel = card.panelRect();
    QTest::mouseClick(&card, Qt::LeftButton, {}, panel.center().toPoint() + QPoint(-150, -100));
    EXPECT_EQ(closes, 0); // on the panel, not its button
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(closes, 1);
    auto* button = card.findChild<QAbstractButton*>(gardenids::cardButton);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(closes, 2);
    QTest::keyClick(&card, Qt::Key_Return);
    EXPECT_EQ(closes, 3);
    card.hide();
    EXPECT_FALSE(card.ticking());

    GardenCardView still(GardenCard::welcome(BerryVisitor::fox), clock, timers, true);
    still.show();
    EXPECT_FALSE(still.ticking());

    // Closed, it fades and shrinks out over 0.2 s and goes; off screen it goes at once.
    QPointer<GardenCardView> leaving
        = new GardenCardView(GardenCard::welcome(BerryVisitor::fox), clock, timers, false);
    leaving->resize(460, 620);
    leaving->show();
    leaving->appearance().finish();
    leaving->leave();
    ASSERT_TRUE(leaving->appearance().isRunning());
    EXPECT_EQ(leaving->appearance().animation()->duration(), 200);
    EXPECT_TRUE(leaving->testAttribute(Qt::WA_TransparentForMouseEvents));
    leaving->appearance().animation()->setCurrentTime(200);
    EXPECT_FALSE(leaving->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(leaving.isNull());
    QPointer<GardenCardView> hidden
        = new GardenCardView(GardenCard::welcome(BerryVisitor::fox), clock, timers, false);
    hidden->leave();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(hidden.isNull());
}

} // namespace
} // namespace tarnwick

namespace tarnwick {
namespace {

TEST(GardenCanvasTracks, ALandingBumpsTheJarAndTheBumpSettles)
{
    CanvasHarness h(1);
    EXPECT_EQ(h.canvas->jarBumpScale(h.clock.now()), QPointF(1, 1));
    h.controller->tapBerry(h.ripe[0], h.spot(0));
    h.timers.advance(h.controller->flights().first().duration() + 0.002);
    h.timers.advance(h.controller->jarDrops().first().fallTime() + 0.002);
    ASSERT_EQ(h.controller->jarBump(), 1);
    h.clock.advance(0.09);
    EXPECT_NEAR(h.canvas->jarBumpScale(h.clock.now()).x(), 1.04, 0.01); // squashed wide at its first key
    h.clock.advance(1);
    EXPECT_EQ(h.canvas->jarBumpScale(h.clock.now()), QPointF(1, 1));
    EXPECT_DOUBLE_EQ(h.canvas->rustleDegrees(h.clock.now()), 0);
    EXPECT_DOUBLE_EQ(h.canvas->growScale(h.clock.now()), 1);
}

} // namespace
} // namespace tarnwick

namespace tarnwick {
namespace {

// The gardener answers a click the same way whether motion is reduced or not.
TEST(GardenCanvasTracks, WateringHopsTheGardenerAndTiltsTheCanReducedMotionOrNot)
{
    for (const bool reduced : { false, true }) {
        CanvasHarness h(0);
        h.controller->setReduceMotion(reduced);
        h.canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(h.canvas.get()));
        const QDateTime start = h.clock.now();
        h.controller->waterBush();
        EXPECT_TRUE(h.canvas->ticking()) << reduced;
        auto at = [&](double seconds) { return start.addMSecs(qRound64(seconds * 1000)); };
        EXPECT_LT(h.canvas->hopOffset(at(0.09)), 0) << reduced;
        EXPECT_NEAR(h.canvas->hopOffset(at(0.18)), -14, 0.01) << reduced; // up at the top of its hop
        EXPECT_GT(h.canvas->hopOffset(at(0.53)), 0) << reduced; // the landing springs a little past rest
        EXPECT_NEAR(h.canvas->canDegrees(at(0.28)), -32, 0.01) << reduced; // tipped to pour
        EXPECT_NEAR(h.canvas->canDegrees(at(1.2)), -32, 0.01) << reduced; // and held while it pours
        EXPECT_LT(h.canvas->canDegrees(at(1.5)), -1) << reduced; // on its way back
        EXPECT_EQ(h.canvas->hopOffset(at(2)), 0) << reduced;
        EXPECT_EQ(h.canvas->canDegrees(at(2)), 0) << reduced;

        // The frames run while the gardener moves and stop once he is still, under reduced motion.
        h.timers.advance(1.0);
        h.canvasTimers.fireAll();
        EXPECT_TRUE(h.canvas->ticking()) << reduced; // the can still pours
        h.timers.advance(4); // past the watering's end, its rustle and its burst
        h.canvasTimers.fireAll();
        EXPECT_EQ(h.canvas->ticking(), !reduced);
    }
}

TEST(GardenCanvasTracks, OnlyHangingBerriesSwingAndNoneUnderReducedMotion)
{
    CanvasHarness h(10);
    const GardenModel garden = h.model();
    h.canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.canvas.get()));
    const QDateTime start = h.clock.now();
    int hanging = 0;
    for (const Berry& berry : garden.ripe) {
        if (!garden.hangs(berry)) {
            EXPECT_EQ(h.canvas->berrySwingDegrees(berry, start.addMSecs(800)), 0);
            continue;
        }
        ++hanging;
        EXPECT_NEAR(h.canvas->berrySwingDegrees(berry, start), -5, 1e-9);
        EXPECT_NEAR(h.canvas->berrySwingDegrees(berry, start.addMSecs(1700)), 5, 1e-9);
        EXPECT_NEAR(h.canvas->berrySwingDegrees(berry, start.addMSecs(3400)), -5, 1e-9);
        h.controller->setReduceMotion(true);
        EXPECT_EQ(h.canvas->berrySwingDegrees(berry, start.addMSecs(1700)), 0);
        h.controller->setReduceMotion(false);
    }
    EXPECT_GT(hanging, 0);
}

// A rare berry held back for its card is drawn grown by its button, and swings on its stem with the
// bush's sway as the berries drawn on the canvas do.
TEST(GardenCanvasTracks, AHeldBerrySwingsLikeTheHangingOnes)
{
    CanvasHarness h(10, false, {}, QStringLiteral("golden"));
    const GardenModel garden = h.model();
    const auto hanging = std::find_if(
        garden.ripe.cbegin(), garden.ripe.cend(), [&](const Berry& berry) { return garden.hangs(berry); });
    ASSERT_NE(hanging, garden.ripe.cend());
    const Berry berry = *hanging;
    h.canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.canvas.get()));
    h.press(garden.spotPosition(berry));
    h.release(garden.spotPosition(berry));
    ASSERT_TRUE(h.controller->held().contains(berry.id));
    auto* button
        = h.canvas->findChild<BerryButton*>(gardenids::berryPrefix + berry.id.toString(QUuid::WithoutBraces));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->held());
    button->shownScale().finish(); // grown for its card

    const QDateTime start = h.clock.now();
    auto poseAt = [&](double seconds) {
        h.clock.set(start.addMSecs(qRound64(seconds * 1000)));
        h.canvasTimers.fireAll();
        return button->poseDegrees();
    };
    auto expected = [&](double seconds) {
        const QDateTime at = start.addMSecs(qRound64(seconds * 1000));
        return h.canvas->berrySwingDegrees(berry, at) + h.canvas->bushDegrees(at);
    };
    const double low = poseAt(3.4); // a whole swing after the canvas was shown: −5° on its stem
    EXPECT_NEAR(low, expected(3.4), 0.25);
    const QImage lowPicture = button->grab().toImage();
    const double high = poseAt(5.1);
    EXPECT_NEAR(high, expected(5.1), 0.25);
    EXPECT_GT(high - low, 8); // from one side of its swing to the other
    EXPECT_FALSE(button->grab().toImage() == lowPicture);

    h.controller->setReduceMotion(true);
    poseAt(6.8);
    EXPECT_NEAR(button->poseDegrees(), -0.5, 0.25); // only the bush's resting lean
}

TEST(GardenCanvasTracks, ABerryRipenedUnderTwentySecondsAgoPopsInUnlessMotionIsReduced)
{
    struct Case
    {
        int ripenedSecondsAgo;
        bool reduced;
        bool pops;
    };
    const Case cases[] = { { 19, false, true }, { 20, false, false }, { 19, true, false } };
    for (const Case& c : cases) {
        const QDateTime now = utc(2027, 1, 15, 12);
        CanvasHarness h(1, false, now.addSecs(-c.ripenedSecondsAgo));
        h.controller->setReduceMotion(c.reduced);
        const Berry berry = h.model().ripe.first();
        const double first = h.canvas->berryAppearScale(berry, now);
        if (c.pops)
            EXPECT_NEAR(first, 0.01, 1e-9) << c.ripenedSecondsAgo;
        else
            EXPECT_EQ(first, 1) << c.ripenedSecondsAgo << c.reduced;
        EXPECT_EQ(h.canvas->berryAppearScale(berry, now.addSecs(1)), 1);
    }
}

// What a canvas paints after its garden changed, against the same garden painted from nothing: a
// still picture kept for the old garden must never show through.
TEST(GardenCanvasPaint, AChangedGardenPaintsAsIfPaintedAfresh)
{
    CanvasHarness h(6);
    const GardenModel before = h.model();
    auto paint = [&](BerryGardenCanvas& canvas) {
        QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        canvas.paintFrame(painter, h.clock.now());
        return image;
    };
    struct Change
    {
        const char* name;
        std::function<void(GardenModel&)> apply;
    };
    const Change changes[] = {
        { "night", [](GardenModel& g) { g.time = GardenTime::night; } },
        { "another season",
            [](GardenModel& g) {
                g.season = g.season == BerrySeason::summer ? BerrySeason::winter : BerrySeason::summer;
            } },
        { "a berry fewer", [](GardenModel& g) { g.ripe.removeLast(); } },
        { "another stage", [](GardenModel& g) { g.stage = std::max(0, g.stage - 2); } },
        { "a fuller jar",
            [](GardenModel& g) {
                g.jarBerries.append({ BerryKind::golden, BerrySize::massive });
                g.jarGrams += 40;
            } },
    };
    for (const Change& change : changes) {
        GardenModel after = before;
        change.apply(after);
        h.canvas->setGarden(before);
        const QImage old = paint(*h.canvas);
        h.canvas->setGarden(after);
        const QImage changed = paint(*h.canvas);
        BerryGardenCanvas::dropSharedLayers();
        h.canvas->invalidateLayers();
        EXPECT_TRUE(paint(*h.canvas) == changed) << change.name;
        EXPECT_FALSE(old == changed) << change.name;
    }
}

// The Berries page and the gallery's grids place the canvas away from their corner: painted there, it
// shows what it shows alone, every visitor included.
TEST(GardenCanvasPaint, InsideAPageTheCanvasPaintsWhatItPaintsAlone)
{
    QWidget page; // outlives the canvas, which leaves it when the harness goes
    CanvasHarness h(3, true);
    h.canvas->resize(540, h.canvas->heightForWidth(540));
    const QImage alone = h.canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    page.resize(540 + 80, alone.height() + 150);
    h.canvas->setParent(&page);
    h.canvas->move(37, 91);
    const QImage inPage
        = page.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(h.canvas->geometry());
    ASSERT_EQ(inPage.size(), alone.size());
    EXPECT_TRUE(inPage == alone);
}

// Frames inside one twentieth of a second share the sky and the swaying bush, so only the visitors and
// the drifting lights are asked to repaint; a clipped repaint there equals a whole one.
TEST(GardenCanvasPaint, AFrameWhereOnlyVisitorsMoveRepaintsTheirOldAndNewBoundsAlone)
{
    CanvasHarness h(0, true);
    h.canvas->setRepaintPieces(std::numeric_limits<int>::max());
    h.canvas->show();
    QList<QRegion> asked;
    h.canvas->setRepaintHook([&](const QRegion& region) { asked.append(region); });
    // The start of a sky slot, so the next frame 20 ms later keeps it.
    const qint64 ms = qint64(std::llround(berrySecondsSinceReferenceDate(h.clock.now()) * 1000));
    h.clock.set(h.clock.now().addMSecs(100 - ms % 100 + 5));
    const QDateTime first = h.clock.now();
    auto paint = [&](QImage image, const QDateTime& at, const std::optional<QRegion>& clip) {
        QPainter painter(&image);
        if (clip)
            painter.setClipRegion(*clip);
        h.canvas->paintFrame(painter, at);
        return image;
    };
    QImage blank(h.canvas->size(), QImage::Format_RGB32);
    blank.fill(Qt::black);
    const QImage shown = paint(blank, first, std::nullopt);

    h.clock.set(first.addMSecs(20));
    h.canvasTimers.fireAll();
    ASSERT_EQ(asked.size(), 1);
    const QRegion region = asked.first();

    // Exactly the moving things' bounds at both moments, a few pixels around.
    const GardenModel garden = h.canvas->garden();
    const GardenPalette palette = GardenPalette::make(garden.season, garden.time);
    QRegion expectedInside;
    QRegion expectedAround;
    auto add = [&](const QRectF& scene) {
        const QRect view = QRectF(h.canvas->toView(scene.topLeft()), h.canvas->toView(scene.bottomRight()))
                               .toAlignedRect();
        expectedInside += view;
        expectedAround += view.adjusted(-3, -3, 3, 3);
    };
    int visitorParts = 0;
    for (const QDateTime& at : { first, h.clock.now() }) {
        VisitorMoment moment;
        moment.palette = palette;
        moment.time = berrySecondsSinceReferenceDate(at);
        for (const gardenpaint::VisitorPiece& piece :
            gardenpaint::visitorPieces(garden.visitors, garden, moment)) {
            add(piece.bounds.translated(piece.at));
            ++visitorParts;
        }
        for (const QRectF& light : gardenpaint::movingLightBounds(palette, moment.time, true))
            add(light);
    }
    EXPECT_GT(visitorParts, 4);
    EXPECT_TRUE((expectedInside & h.canvas->rect()).subtracted(region).isEmpty());
    // Near rectangles are joined into one, each join adding at most 600 square pixels at scale 1.
    auto areaOf = [](const QRegion& r) {
        qint64 sum = 0;
        for (const QRect& piece : r)
            sum += qint64(piece.width()) * piece.height();
        return sum;
    };
    const double scale = h.canvas->sceneScale();
    EXPECT_LE(
        areaOf(region.subtracted(expectedAround)), qint64(600 * scale * scale) * expectedAround.rectCount());
    EXPECT_LT(region.rectCount(), expectedInside.rectCount());
    const qint64 area = areaOf(region);
    EXPECT_LT(area, qint64(h.canvas->width()) * h.canvas->height() / 2);

    // Painting only there over the last frame gives the whole frame.
    const QImage partial = paint(shown, h.clock.now(), region);
    const QImage whole = paint(blank, h.clock.now(), std::nullopt);
    EXPECT_TRUE(partial == whole);
    EXPECT_FALSE(partial == shown);

    // A new sky slot repaints the sky's changes, not everything; the gardener starting to hop changes
    // the still picture, and that does.
    h.clock.set(first.addMSecs(100));
    h.canvasTimers.fireAll();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_NE(asked.last(), QRegion(h.canvas->rect()));
    paint(blank, h.clock.now(), std::nullopt);
    h.clock.set(first.addMSecs(140));
    h.canvasTimers.fireAll();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_NE(asked.last(), QRegion(h.canvas->rect()));
    h.controller->waterBush();
    h.canvasTimers.fireAll();
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked.last(), QRegion(h.canvas->rect()));
}

// A shown canvas of the busy scene by night that records each region its frames ask to repaint, in as
// many pieces as its changes take.
struct NightCanvas
{
    NightCanvas()
    {
        night.time = GardenTime::night;
        h.canvas->setRepaintPieces(std::numeric_limits<int>::max());
        h.canvas->setGarden(night);
        h.canvas->show();
        h.canvas->setRepaintHook([this](const QRegion& region) { asked.append(region); });
        blank.fill(Qt::black);
    }

    // The frame at the clock's time painted over `image`, within `clip` when one is given.
    QImage paint(QImage image, const std::optional<QRegion>& clip)
    {
        QPainter painter(&image);
        if (clip)
            painter.setClipRegion(*clip);
        h.canvas->paintFrame(painter, h.clock.now());
        return image;
    }

    CanvasHarness h { 6, true };
    GardenModel night = h.model();
    QList<QRegion> asked;
    QImage blank { h.canvas->size(), QImage::Format_RGB32 };
};

// A new slot of the sky repaints its stars, the clouds that moved and the swaying bush over the kept
// backdrop, and running effects repaint their own bounds: each such frame, painted over the last one in
// its region alone, equals the frame painted from nothing.
TEST(GardenCanvasPaint, SkySlotsAndRunningEffectsRepaintOnlyWhatChanged)
{
    NightCanvas n;
    CanvasHarness& h = n.h;
    const GardenModel& night = n.night;
    QList<QRegion>& asked = n.asked;
    const QImage& blank = n.blank;
    const QRegion whole(h.canvas->rect());
    auto paint
        = [&](const QImage& image, const std::optional<QRegion>& clip) { return n.paint(image, clip); };
    QImage shown;
    // A change outside the timer's frames repaints the whole widget, as its update() does.
    auto repaintWhole = [&] { shown = paint(blank, std::nullopt); };
    // The timer's next frame `ms` on: what it asks to repaint, painted over what is shown, must equal the
    // whole frame.
    auto frame = [&](int ms, const char* what) {
        // Without the event loop, so the widget's own paints do not come between.
        h.clock.set(h.clock.now().addMSecs(ms));
        const qsizetype before = asked.size();
        h.canvasTimers.fireAll();
        EXPECT_EQ(asked.size(), before + 1) << what;
        const QRegion region = asked.value(asked.size() - 1);
        const QImage partial = paint(shown, region);
        shown = paint(blank, std::nullopt);
        EXPECT_TRUE(partial == shown) << what;
        EXPECT_NE(region, whole) << what;
        return region;
    };

    repaintWhole();
    const QRegion sky = frame(100, "a new sky slot");
    const GardenPalette palette = GardenPalette::make(night.season, night.time);
    int stars = 0;
    for (const QRectF& star : gardenpaint::skyStarBounds(palette)) {
        const QPoint at = h.canvas->toView(star.center()).toPoint();
        if (!h.canvas->rect().contains(at))
            continue;
        EXPECT_TRUE(sky.contains(at));
        ++stars;
    }
    EXPECT_GT(stars, 40);
    EXPECT_FALSE(sky.contains(h.view({ 80, 600 }))); // the ground's left edge stands still

    h.controller->waterBush(); // the gardener starts to hop: a new still picture
    repaintWhole();
    h.timers.advance(0.3);
    ASSERT_FALSE(gardenpaint::wateringBounds(0.33).isEmpty());
    frame(33, "water falling");

    h.timers.advance(3); // the bush's rustle after the watering is over
    h.click(h.spot(0));
    ASSERT_GT(h.controller->flights().first().duration(), 0.7);
    h.timers.advance(0.65); // the pick's rustle and hop are over, the berry still flies
    repaintWhole();
    ASSERT_FALSE(h.controller->bursts().isEmpty());
    frame(16, "a berry in the air and its burst");

    // Landed and fallen into the jar, which has stopped bumping: its weight floats up.
    h.timers.advance(h.controller->flights().first().duration() - 0.66);
    ASSERT_FALSE(h.controller->jarDrops().isEmpty());
    h.timers.advance(h.controller->jarDrops().first().fallTime() + 0.6);
    repaintWhole();
    ASSERT_FALSE(h.controller->effects().isEmpty());
    frame(33, "a weight label");
}

// Two seconds of calm frames at night: the bush sways through several steps and the stars twinkle in
// every slot, yet no frame repaints the whole canvas, and each one painted over the last in its region
// alone equals the frame painted from nothing. Framed, the snow falls past the rounded corners and the
// hairline edge, which stay on top of it.
TEST(GardenCanvasPaint, ACalmNightRepaintsPartsOnlyWhileTheBushSways)
{
    for (const bool framed : { false, true }) {
        NightCanvas n;
        CanvasHarness& h = n.h;
        h.canvas->setFramed(framed);
        const QList<QRegion>& asked = n.asked;
        auto paint
            = [&](const QImage& image, const std::optional<QRegion>& clip) { return n.paint(image, clip); };
        const QImage& blank = n.blank;
        // A quarter into the sway's leg, where it moves fastest.
        h.clock.set(h.clock.now().addMSecs(750));
        QImage shown = paint(blank, std::nullopt);
        QSet<double> leans { h.canvas->bushDegrees(h.clock.now()) };
        int bushSteps = 0;
        int overTheEdge = 0;
        const QRect inner = h.canvas->rect().adjusted(2, 2, -2, -2);
        for (int frame = 0; frame < 60; ++frame) {
            const double lean = h.canvas->bushDegrees(h.clock.now());
            h.clock.set(h.clock.now().addMSecs(33));
            h.canvasTimers.fireAll();
            ASSERT_EQ(asked.size(), frame + 1);
            const QRegion region = asked.last();
            EXPECT_NE(region, QRegion(h.canvas->rect())) << framed << frame;
            if (!QRegion(region).subtracted(inner).isEmpty())
                ++overTheEdge;
            const QImage partial = paint(shown, region);
            shown = paint(blank, std::nullopt);
            EXPECT_TRUE(partial == shown) << framed << frame;
            // The lean as painted stays within a small step of the sway.
            const double now = h.canvas->bushDegrees(h.clock.now());
            EXPECT_NEAR(now, h.canvas->swayDegrees(h.clock.now()), 0.05) << frame;
            if (now != lean)
                ++bushSteps;
            leans.insert(now);
        }
        EXPECT_GT(bushSteps, 5);
        EXPECT_GT(leans.size(), 5);
        EXPECT_GT(overTheEdge, 5);
        // The corner shows the page; the edge halfway along the top is the hairline's.
        const Theme& theme = ThemeEnvironment::themeFor(h.canvas.get());
        const QRgb page = theme.colour(TARNWICK_COLOUR(ds.bg.canvas)).rgb();
        const QRgb hairline = theme.colour(TARNWICK_COLOUR(ds.border.input)).rgb();
        EXPECT_EQ(shown.pixel(0, 0) == page, framed);
        EXPECT_EQ(shown.pixel(shown.width() / 2, 0) == hairline, framed);
    }
}

// A frame whose changes take more pieces than a repaint is made of at most repaints whole: the snow, the
// visitors and the lights of the busy night change dozens of places a frame. Lifted, the same frames
// repaint in pieces (as the tests above check).
TEST(GardenCanvasPaint, AFrameOfManyPiecesRepaintsWhole)
{
    for (const bool lifted : { false, true }) {
        NightCanvas n;
        if (!lifted)
            n.h.canvas->setRepaintPieces(BerryGardenCanvas::repaintPieces);
        QImage shown = n.paint(n.blank, std::nullopt);
        for (int frame = 0; frame < 10; ++frame) {
            n.h.clock.advance(0.1);
            n.h.canvasTimers.fireAll();
            shown = n.paint(shown, n.asked.value(n.asked.size() - 1));
        }
        ASSERT_EQ(n.asked.size(), 10);
        const qsizetype whole = std::count(n.asked.cbegin(), n.asked.cend(), QRegion(n.h.canvas->rect()));
        EXPECT_EQ(whole, lifted ? 0 : 10);
    }
}

} // namespace
} // namespace tarnwick
