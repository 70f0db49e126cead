/*
 * Drives the panel widgets, their windows and their host without waiting for real animation time:
 * a manual clock sets the moment, the models are changed by hand, and frames are asked for by
 * grabbing, rendering or emitting the ticker's signal. The knock tests follow one path, from model
 * change to the view's start, pace and stop, and then compare what the view draws with the scene
 * painted directly at the same time. The window tests check flags, masks and the native window's
 * life, and there some steps do need the event loop. Clocks and models are declared ahead of the
 * views that refer to them, so that the views are destroyed first. The reduced-motion preference
 * and the kept pictures are shared by the whole process, so a test that changes the preference
 * puts it back.
 */
#include "Platform/testing/FakeWorkspace.h"
#include "TarnwickApp/Presenters/KnockModel.h"
#include "TarnwickApp/Presenters/TimeLimitTimeUpModel.h"
#include "TarnwickApp/Screens/Panels/FrameTicker.h"
#include "TarnwickApp/Screens/Panels/KnockScene.h"
#include "TarnwickApp/Screens/Panels/KnockView.h"
#include "TarnwickApp/Screens/Panels/LivePulseModifier.h"
#include "TarnwickApp/Screens/Panels/Motion.h"
#include "TarnwickApp/Screens/Panels/PanelWindow.h"
#include "TarnwickApp/Screens/Panels/PanelsIds.h"
#include "TarnwickApp/Screens/Panels/SessionOverlayView.h"
#include "TarnwickApp/Screens/Panels/TimeLimitCardButton.h"
#include "TarnwickApp/Screens/Panels/TimeLimitTimeUpView.h"
#include "TarnwickApp/Screens/Panels/WidgetFloatingPanelHost.h"
#include "TarnwickApp/Screens/Panels/WidgetForegroundSwitching.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/PictureCaches.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TestSupport/ImageDifference.h"

#include <QBackingStore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QtMath>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

// Finds a button by its object name at any depth below the view. The result is null if no button
// has that name.
TimeLimitCardButton* button(QWidget& view, const char* id)
{
    return view.findChild<TimeLimitCardButton*>(QLatin1String(id));
}

TEST(LivePulseModifier, BreathesOnlyWhileShownOnAndMotionAllowed)
{
    // This clock moves when advance is called and not otherwise, so the opacities below can be
    // checked to nine digits.
    ManualClock clock;
    QWidget dot;
    dot.resize(8, 8);
    auto* pulse = new LivePulseModifier(dot, clock);
    EXPECT_FALSE(pulse->isRunning()) << "no frames before it is shown";
    EXPECT_EQ(pulse->opacity(), 1.0);

    dot.show();
    EXPECT_TRUE(pulse->isRunning());
    EXPECT_NEAR(pulse->opacity(), 1.0, 1e-9);
    clock.advance(0.9);
    // Half of the 1.8 s breath has passed, which is its lowest point.
    EXPECT_NEAR(pulse->opacity(), 0.3, 1e-9);
    clock.advance(0.9);
    EXPECT_NEAR(pulse->opacity(), 1.0, 1e-9);
    clock.advance(0.45);
    // A quarter of the way into the second breath the opacity is midway between 1 and 0.3, so
    // 0.65.
    EXPECT_NEAR(pulse->opacity(), 0.65, 1e-9);

    pulse->setOn(false);
    EXPECT_FALSE(pulse->isRunning());
    EXPECT_EQ(pulse->opacity(), 1.0);
    pulse->setOn(true);
    // The clock has not moved since the 0.65 above, so a breath that simply went on would still
    // give that value.
    EXPECT_NEAR(pulse->opacity(), 1.0, 1e-9) << "turned on again, the breath starts over";

    // The preference is one object for the whole process. It is set back below, as later tests
    // would otherwise run with motion off.
    MotionPreference::instance().setReducedMotion(true);
    EXPECT_FALSE(pulse->isRunning());
    clock.advance(0.9);
    // Half a breath after the switch the opacity is still full, so the pulse rests at 1 and not at
    // the value it was stopped at.
    EXPECT_EQ(pulse->opacity(), 1.0);
    MotionPreference::instance().setReducedMotion(false);
    EXPECT_TRUE(pulse->isRunning()) << "the setting is followed at once";

    // A hidden widget must stop its frames by itself, with no call to setOn.
    dot.hide();
    EXPECT_FALSE(pulse->isRunning());
}

TEST(WidgetForegroundSwitching, AsksTheWorkspaceToActivateTheFirstRunningInstance)
{
    platform::FakeWorkspace workspace;
    workspace.launch({ QStringLiteral("editor"), QStringLiteral("Editor"), 10, true });
    // Two instances share the name "chat". The handle of the first one launched is kept, as that
    // is the one to be activated.
    const quint64 first
        = workspace.launch({ QStringLiteral("chat"), QStringLiteral("Chat"), 11, true }).handle;
    workspace.launch({ QStringLiteral("chat"), QStringLiteral("Chat"), 12, true });
    WidgetForegroundSwitching switching(workspace);

    EXPECT_TRUE(switching.bringApplicationForward(QStringLiteral("chat")));
    // Exactly one request is recorded, so the second instance is left alone.
    EXPECT_EQ(workspace.activateRequests, QList<quint64> { first });
    EXPECT_FALSE(switching.bringApplicationForward(QStringLiteral("game"))) << "not running: nothing starts";
    // An empty name matches no application and must fail in the same way, without a request.
    EXPECT_FALSE(switching.bringApplicationForward(QString()));
    EXPECT_EQ(workspace.activateRequests.size(), 1);
}

TEST(WidgetForegroundSwitching, BringsThisProgramForwardThroughTheWindowItIsGiven)
{
    // Started in the background the program has no main window yet: the one given builds it.
    platform::FakeWorkspace workspace;
    int shown = 0;
    // The window is reached through a callback, so nothing is built until it is really asked for.
    WidgetForegroundSwitching switching(workspace, [&] { ++shown; });
    switching.bringThisApplicationForward();
    EXPECT_EQ(shown, 1);
}

TEST(TimeUpView, ASoftCardClosesBeforeItGrantsAndNeverOffersTheExit)
{
    TimeLimitTimeUpModel model;
    // Both buttons and the close callback write to one list, so that the order of the calls can be
    // checked and not just their number.
    QStringList calls;
    model.setClose([&] { calls << QStringLiteral("close"); });
    TimeLimitTimeUpView view(model);
    view.resize(560, 280);
    view.show();
    EXPECT_FALSE(button(view, PanelsIds::timeUpSecondButton)->isVisible()) << "no card, no buttons";

    // The card carries its two actions with it: the first grants more time, the second is the
    // exit. The flag ahead of them makes the card strict.
    TimeUpCard card { QStringLiteral("Time's up for Social"), QStringLiteral("line"), false,
        [&] { calls << QStringLiteral("more"); }, [&] { calls << QStringLiteral("exit"); } };
    model.setCard(card);
    // Both pointers are kept to the end of the test: a new card changes the text of the same
    // buttons.
    auto* first = button(view, PanelsIds::timeUpFirstButton);
    auto* second = button(view, PanelsIds::timeUpSecondButton);
    ASSERT_TRUE(second->isVisible());
    EXPECT_EQ(first->text(), QStringLiteral("Leave It"));
    EXPECT_EQ(second->text(), QStringLiteral("5 More Minutes"));
    QTest::mouseClick(second, Qt::LeftButton);
    // Closing comes first, so the card is out of the way when the granting action runs.
    EXPECT_EQ(calls, QStringList({ QStringLiteral("close"), QStringLiteral("more") }));
    calls.clear();
    // On a soft card the first button just closes, and the exit action is not called.
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(calls, QStringList { QStringLiteral("close") });

    // The change has to be handed to the model again, and the view then gives both buttons their
    // strict meaning.
    card.isStrict = true;
    model.setCard(card);
    EXPECT_EQ(first->text(), QStringLiteral("Emergency Exit"));
    EXPECT_EQ(second->text(), QStringLiteral("Okay"));
    calls.clear();
    // On a strict card the roles are swapped: the second button just closes, while the first
    // closes and then runs the exit. Three entries are expected from the two clicks.
    QTest::mouseClick(second, Qt::LeftButton);
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(
        calls, QStringList({ QStringLiteral("close"), QStringLiteral("close"), QStringLiteral("exit") }));
    EXPECT_FALSE(view.grab().isNull());
}

TEST(KnockView, AnimatesOnlyWhileTheModelIsVisibleAndMotionIsAllowed)
{
    ManualClock clock;
    KnockModel model;
    // The view asks through a function, so changing this variable later is enough to change the
    // answer.
    bool reduce = false;
    KnockView view(model, clock, [&] { return reduce; });
    view.resize(820, 430);
    view.show();
    // Being shown is not enough: the model is not visible yet.
    EXPECT_FALSE(view.isAnimating());
    model.setTitle(QStringLiteral("Chat knocked. The door held."));
    model.setKnocks(1);
    model.setHitAt(clock.now());
    model.setShownAt(clock.now());
    // Visibility is set last, when the title, count and both times are in place, so the view
    // starts from a complete knock.
    model.setVisible(true);
    EXPECT_TRUE(view.isAnimating());
    clock.advance(0.3);
    EXPECT_FALSE(view.grab().isNull());
    auto* ticker = view.findChild<FrameTicker*>();
    ASSERT_TRUE(ticker);
    // The tick is emitted by hand in place of a timer, as no event loop runs here. The knock is
    // 0.3 s old and goes on moving.
    Q_EMIT ticker->ticked();
    EXPECT_TRUE(view.isAnimating());
    clock.advance(KnockScene::settlesAfter);
    // Time alone does not stop the view. It looks at the clock when a tick comes, and ends the
    // animation there.
    Q_EMIT ticker->ticked();
    EXPECT_FALSE(view.isAnimating()) << "no frames once nothing moves";
    model.setKnocks(2);
    // A new hit time starts the frames again without hiding the panel first.
    model.setHitAt(clock.now());
    EXPECT_TRUE(view.isAnimating()) << "a new knock plays again";
    model.setVisible(false);
    EXPECT_FALSE(view.isAnimating());

    reduce = true;
    // The preference is asked again when the panel is shown, so the changed flag takes effect
    // here.
    model.setVisible(true);
    EXPECT_FALSE(view.isAnimating()) << "reduced motion shows a still card";
    view.hide();
    EXPECT_FALSE(view.isAnimating());
}

// The shadows a knock drew (the panel's, the glow's halo at every size it grew through) go with the panel;
// the window's own stay.
TEST(KnockView, AHiddenPanelLeavesNoShadowsBehind)
{
    const QPainterPath card = ThemePainting::roundedRect(QRectF(0, 0, 300, 120), 16);
    // The key names the image's data. Asking again with the same values returns the same key just
    // when the kept image is reused, which is how the end of the test tells that it survived.
    const qint64 windowShadow
        = ThemePainting::shadowImage(card, QColor(0, 0, 0, 40), 12, 1.0).image.cacheKey();
    // Taken after the window's shadow was made, so that one is part of the baseline and must
    // remain.
    const qsizetype before = keptShadowBytes();

    ManualClock clock;
    KnockModel model;
    KnockView view(model, clock, [] { return false; });
    view.resize(KnockScene::sceneSize.toSize());
    view.show();
    model.setTitle(QStringLiteral("Chat knocked. The door held."));
    model.setKnocks(3);
    model.setHitAt(clock.now());
    model.setShownAt(clock.now());
    model.setVisible(true);
    // The steps add up to 0.1, 0.3, 0.7 and 1.5 s, so the glow is caught at several sizes.
    for (const double step : { 0.1, 0.2, 0.4, 0.8 }) {
        clock.advance(step);
        EXPECT_FALSE(view.grab().isNull());
    }
    // Without this growth the equality below would prove nothing.
    EXPECT_GT(keptShadowBytes(), before);

    // Hiding the view is what frees the shadows. The amount must return exactly to the baseline,
    // no more and no less.
    view.hide();
    EXPECT_EQ(keptShadowBytes(), before);
    EXPECT_EQ(ThemePainting::shadowImage(card, QColor(0, 0, 0, 40), 12, 1.0).image.cacheKey(), windowShadow);
}

TEST(KnockView, CalmFramesComeSlowerAndCoverTheCardAlone)
{
    ManualClock clock;
    KnockModel model;
    KnockView view(model, clock, [] { return false; });
    view.resize(820, 430);
    view.show();
    model.setKnocks(2);
    model.setHitAt(clock.now());
    model.setShownAt(clock.now());
    model.setVisible(true);
    auto* ticker = view.findChild<FrameTicker*>();
    ASSERT_TRUE(ticker);
    const int fullRate = view.frameInterval();
    // An empty area means that the whole view is repainted.
    EXPECT_TRUE(view.frameArea().isEmpty()) << "the rings reach past the card";

    clock.advance(KnockScene::calmAfter);
    // The change to the calm pace happens on a tick, when the view next reads its clock.
    Q_EMIT ticker->ticked();
    EXPECT_TRUE(view.isAnimating());
    // The interval is in milliseconds, so a lower rate means a larger number.
    EXPECT_GE(view.frameInterval(), 1000 / KnockView::calmFramesPerSecond);
    EXPECT_GT(view.frameInterval(), fullRate);
    EXPECT_TRUE(view.frameArea().isEmpty()) << "the first calm frame takes away what the rings left";
    // The second calm tick is the first that may limit itself to the card, since the one before it
    // repainted everything.
    Q_EMIT ticker->ticked();
    const QRect area = view.frameArea();
    EXPECT_TRUE(area.contains(KnockView::cardShape(view.size()).boundingRect().toAlignedRect()));
    // For a view of 820 by 430 the limit is 264450 square points. The card alone, 560 by 260,
    // takes 145600, so some reach around it still fits.
    EXPECT_LT(area.width() * area.height(), view.width() * view.height() * 3 / 4);

    // No tick is needed for this one: the new hit time itself restores the full rate and the full
    // area.
    model.setHitAt(clock.now());
    EXPECT_EQ(view.frameInterval(), fullRate) << "a new knock plays at full pace";
    EXPECT_TRUE(view.frameArea().isEmpty());
}

// The view draws its frames off the window's thread and over only the area asked for: what it shows must
// still be the scene at its clock's time, at each stage of a knock.
TEST(KnockView, ShowsTheSceneAtItsClocksTime)
{
    ManualClock clock;
    KnockModel model;
    KnockView view(model, clock, [] { return false; });
    view.resize(KnockScene::sceneSize.toSize());
    model.setTitle(QStringLiteral("Chat knocked 3 times. The door held."));
    model.setSubtitle(QStringLiteral("Locked for another 38m."));
    model.setKnocks(3);
    model.setIcon(KnockIcon::website());
    model.setShownAt(clock.now());
    model.setHitAt(clock.now());
    model.setVisible(true);
    // Renders just the given area, and puts it at the same place in a picture of the scene's size.
    // DrawChildren without the background flag keeps the widget's background out of the
    // comparison.
    const auto drawn = [&](const QRect& area) {
        QImage image(KnockScene::sceneSize.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view.render(&image, area.topLeft(), QRegion(area), QWidget::DrawChildren);
        return image;
    };
    // The reference is painted straight from the model's content, with the same clip. Both times
    // are t, as the knock and the panel started together.
    const auto expected = [&](double t, const QRect& area) {
        QImage image(KnockScene::sceneSize.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setClipRect(area);
        KnockScene::paint(painter, KnockCardContent::of(model), t, t);
        return image;
    };
    // Compares byte by byte, so all four channels count, alpha too. Rows of 32-bit pixels have no
    // padding that could differ.
    const auto largestDifference = [](const QImage& a, const QImage& b) {
        int largest = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* p = a.constScanLine(y);
            const auto* q = b.constScanLine(y);
            for (int i = 0; i < a.bytesPerLine(); ++i)
                largest = std::max(largest, std::abs(int(p[i]) - int(q[i])));
        }
        return largest;
    };
    const QRect whole(QPoint(), KnockScene::sceneSize.toSize());
    double t = 0;
    // The steps add up to 0.12 s, with the icon still in flight, then 0.42, 1.02 and 2.52 s.
    for (const double step : { 0.12, 0.3, 0.6, 1.5 }) {
        clock.advance(step);
        t += step;
        SCOPED_TRACE(t);
        EXPECT_LE(largestDifference(drawn(whole), expected(t, whole)), 2);
    }
    // The card's place in the scene: (820 - 560) / 2 = 130 and (430 - 260) / 2 = 85.
    const QRect card(130, 85, 560, 260);
    EXPECT_LE(largestDifference(drawn(card), expected(t, card)), 2) << "a part drawn where it belongs";
    QImage part(card.size(), QImage::Format_ARGB32_Premultiplied);
    part.fill(Qt::transparent);
    // The target is now as small as the card and the offset zero, so the card's corner must land
    // at the picture's origin. The reference is cropped to match.
    view.render(&part, QPoint(), QRegion(card), QWidget::DrawChildren);
    EXPECT_LE(largestDifference(part, expected(t, card).copy(card)), 2)
        << "a part drawn into a picture of its own";
}

// In an opaque window the view clears what it repaints itself, all but the card's opaque middle, which the
// card covers: each frame over a picture left full of something else must be the frame over a cleared one.
TEST(KnockView, AnOpaqueWindowsFrameCoversWhateverLayUnderTheCard)
{
    ManualClock clock;
    KnockModel model;
    KnockView view(model, clock, [] { return false; });
    // Makes the view treat its window as opaque, so that it clears what lies beneath by itself.
    view.setAttribute(Qt::WA_TranslucentBackground, false);
    view.resize(KnockScene::sceneSize.toSize());
    model.setTitle(QStringLiteral("Chat knocked 3 times. The door held."));
    model.setKnocks(3);
    model.setShownAt(clock.now());
    model.setHitAt(clock.now());
    model.setVisible(true);
    const QRect whole(QPoint(), KnockScene::sceneSize.toSize());
    // The picture is filled first and the view drawn over it, so what shows through the frame
    // depends on the view alone.
    const auto drawnOver = [&](const QColor& under) {
        QImage image(whole.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(under);
        view.render(&image, QPoint(), QRegion(whole), QWidget::DrawChildren);
        return image;
    };
    double t = 0;
    bool uncleared = false;
    for (const double step : { 0.05, 0.3, 0.6, 0.8, 2.0 }) {
        clock.advance(step);
        t += step;
        SCOPED_TRACE(t);
        // Notes whether one of the frames left part of the card uncleared. If none did, the
        // comparison would not have tested that path.
        uncleared = uncleared || !KnockScene::opaqueCardArea(3, t, t).isEmpty();
        // No tolerance here: the two pictures differ just in what lay beneath, so one level of
        // difference is a remnant of it.
        EXPECT_EQ(
            test::largestChannelDifference(drawnOver(QColor(200, 30, 160)), drawnOver(Qt::transparent)), 0);
    }
    EXPECT_TRUE(uncleared) << "the card's middle goes uncleared once it stands still";
    EXPECT_TRUE(KnockScene::opaqueCardArea(3, 0.05, 0.05).isEmpty()) << "fading in";
    EXPECT_TRUE(KnockScene::opaqueCardArea(3, 0.3, 0.3).isEmpty()) << "shaken";
}

// A moving card is put together only where it lands inside the frame's clip (the card alone in a window cut
// to it), in a layer kept from frame to frame: nothing a frame shows may come from what an earlier frame left
// in the rest of the layer.
TEST(KnockScene, AMovingCardInAClipShowsNothingOfEarlierFrames)
{
    const KnockCardContent content { QStringLiteral("Chat knocked. The door held."),
        QStringLiteral("Locked for another 38m."), 3, KnockIcon::website() };
    const QRect card(130, 85, 560, 260);
    for (const double ratio : { 1.0, 2.0 }) {
        // Paints one frame under a clip and returns the card's part alone, in device pixels, so
        // that the two results can be compared whole.
        const auto frame = [&](double t, const QRect& clip) {
            QImage image(KnockScene::sceneSize.toSize() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setClipRect(clip);
            KnockScene::paint(painter, content, t, t);
            // The painter is ended ahead of the copy, so that the picture is complete when it is
            // read.
            painter.end();
            return image.copy(QRect(card.topLeft() * ratio, card.size() * ratio));
        };
        for (const double t : { 0.05, 0.2, 0.3, 0.45 }) {
            SCOPED_TRACE(QStringLiteral("%1 s at %2 pixels a point").arg(t).arg(ratio).toStdString());
            // Another moment over the whole scene leaves all of the layer drawn.
            frame(t + 0.07, QRect(QPoint(), KnockScene::sceneSize.toSize()));
            // Drawn with the layer still holding the other moment's picture.
            const QImage afterAnother = frame(t, card);
            // Throws the kept layer away, so the second drawing has nothing old to show. The two
            // must then be equal to the last bit.
            KnockScene::dropKeptPictures();
            EXPECT_EQ(afterAnother, frame(t, card));
        }
    }
}

// The ripples go over the card's field as copies of a kept picture of one cell, and only the cells on the
// card's edge through its rounded clip: they must still look as the cells drawn as shapes, at each place of
// the ripples and at each pixel ratio, and stay inside the card.
TEST(KnockScene, RipplesLookAsTheirCellsDrawnAsShapes)
{
    // Empty space around the card, so that a cell drawn past its edge shows up as a difference and
    // is not cut off by the picture.
    const double margin = 40;
    QPainterPath card;
    card.addRoundedRect(
        QRectF(QPointF(), KnockScene::cardSize), KnockScene::cardRadius, KnockScene::cardRadius);
    for (const qreal ratio : { 1.0, 2.0 }) {
        // Three knocks give intensity 0.25 and two ripples, nine give 1 and four. Nine also uses
        // the amber field.
        for (const qint64 knocks : { 3, 9 }) {
            for (const double t : { 0.3, 0.55, 0.8 }) {
                SCOPED_TRACE(QStringLiteral("ratio %1, %2 knocks at %3 s")
                                 .arg(ratio)
                                 .arg(knocks)
                                 .arg(t)
                                 .toStdString());
                // Gives both ways of drawing the same canvas: 640 by 340 points, with the card's
                // corner moved in by the margin.
                const auto canvas = [&](auto paint) {
                    QImage image((KnockScene::cardSize + QSizeF(2 * margin, 2 * margin)).toSize() * ratio,
                        QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(ratio);
                    image.fill(Qt::transparent);
                    QPainter painter(&image);
                    painter.translate(margin, margin);
                    paint(painter);
                    return image;
                };
                const QImage drawn
                    = canvas([&](QPainter& painter) { KnockScene::paintField(painter, knocks, t); });
                const QImage expected = canvas([&](QPainter& painter) {
                    // By 100 s the ripples are long over, so this draws the card's field at rest
                    // as the ground for the reference.
                    KnockScene::paintField(painter, knocks, 100);
                    // The ripples are built again here from the scene's values, with the panel up
                    // 5 s longer than the knock is old.
                    const KnockSceneValues v = KnockSceneValues::at(knocks, t, t + 5);
                    QList<motion::Ripple> ripples;
                    // One ripple follows another by 0.13 s, from the point on the card's left edge
                    // where the icon strikes: 109.2 + 85 = 194.2 in the scene. Ripples that have
                    // not started have a negative age and add nothing.
                    for (int i = 0; i < int(std::floor(2 * v.intensity)) + 2; ++i)
                        ripples.append({ QPointF(0, 109.2), v.impactAge - 0.13 * i });
                    painter.setRenderHint(QPainter::Antialiasing);
                    // The reference clips every cell to the rounded card, so it shows the outline
                    // that the faster drawing has to keep.
                    painter.setClipPath(card);
                    // The base grows with the intensity: 0.05 + 0.07 * 0.25 = 0.0675 at three
                    // knocks and 0.12 at nine. It has to match the resting field beneath.
                    motion::paintHexRipples(painter, KnockScene::cardSize, 15, 0.05 + 0.07 * v.intensity,
                        v.field, ripples, 900, 40);
                });
                int lifted = 0;
                int off = 0;
                int largest = 0;
                // The field without ripples, needed just to count how many pixels the ripples
                // change.
                const QImage rest
                    = canvas([&](QPainter& painter) { KnockScene::paintField(painter, knocks, 100); });
                for (int y = 0; y < drawn.height(); ++y) {
                    for (int x = 0; x < drawn.width(); ++x) {
                        const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
                        const int d = std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b)) });
                        off += d > 8 ? 1 : 0;
                        largest = std::max(largest, d);
                        lifted += b != rest.pixel(x, y) ? 1 : 0;
                    }
                }
                // At least a twentieth of the picture must change, more than 10880 of 217600
                // pixels at ratio 1, or the likeness would say little.
                EXPECT_GT(lifted, drawn.width() * drawn.height() / 20) << "the ripples lift cells";
                // Only antialiased edges, a sixteenth of a pixel apart at most, may differ.
                EXPECT_LT(off, drawn.width() * drawn.height() / 200);
                // Even a differing edge pixel has a limit, so a cell that is missing or misplaced
                // cannot hide among the few that are allowed.
                EXPECT_LT(largest, 64);
            }
        }
    }
}

// The cells of a ripple go straight onto what the field is drawn on: they must land where the field is, also
// when a widget inside another one draws it.
TEST(KnockScene, RipplesLandWithTheFieldInAWidgetWithinAWindow)
{
    // A small widget that paints the field with an offset of its own, so the place on the window
    // is the sum of two shifts.
    class Field final : public QWidget
    {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.translate(20, 20);
            KnockScene::paintField(painter, 3, 0.5);
        }
    };
    QWidget window;
    window.resize(700, 400);
    (new Field(&window))->setGeometry(13, 7, 640, 340);
    // Rendering the window makes the child draw into a picture that is not its own. The cells have
    // to follow the child's position as well as the painter's.
    QImage drawn(window.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    window.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage expected(window.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        // A child widget cannot paint outside its own rectangle, so the reference gets the same
        // limit.
        painter.setClipRect(QRect(13, 7, 640, 340));
        // The child's position plus its own offset: 33 points right and 27 down.
        painter.translate(13 + 20, 7 + 20);
        KnockScene::paintField(painter, 3, 0.5);
    }
    EXPECT_LE(test::largestChannelDifference(drawn, expected), 2);
}

// The view keeps the knocked app's picture between frames: a knock from another app must fly that app's icon.
TEST(KnockView, FliesTheIconOfEachKnock)
{
    ManualClock clock;
    KnockModel model;
    KnockView view(model, clock, [] { return false; });
    view.resize(KnockScene::sceneSize.toSize());
    // A plain square of one colour, so that a single pixel tells whose icon was drawn.
    const auto iconOf = [](Qt::GlobalColor colour) {
        QPixmap pixmap(58, 58);
        pixmap.fill(colour);
        return KnockIcon { QIcon(pixmap), false };
    };
    model.setKnocks(1);
    model.setShownAt(clock.now());
    // Plays one knock up to 0.12 s, shortly ahead of the strike at 0.16 s, and returns the
    // picture. The icon is set ahead of the hit time, so the knock starts with its own icon.
    const auto knockFrom = [&](const KnockIcon& icon) {
        model.setIcon(icon);
        model.setHitAt(clock.now());
        model.setVisible(true);
        clock.advance(0.12); // the icon nears the card
        QImage drawn(KnockScene::sceneSize.toSize(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        view.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        return drawn;
    };
    // Where the icon is at 0.12 s, in the scene's own coordinates (the view is the scene's size).
    const QPoint icon = KnockIconFlight::at(0.12).position.toPoint();
    EXPECT_EQ(knockFrom(iconOf(Qt::red)).pixelColor(icon).red(), 255);
    // The second knock comes on the same view while the panel is still visible. Blue without any
    // red shows that the first icon is gone.
    const QColor blue = knockFrom(iconOf(Qt::blue)).pixelColor(icon);
    EXPECT_EQ(blue.blue(), 255);
    EXPECT_EQ(blue.red(), 0);
}

TEST(SessionOverlayView, DrawsOnlyWhileItHasAScene)
{
    ManualClock clock;
    SessionOverlayView view(clock);
    view.resize(800, 500);
    view.show();
    EXPECT_FALSE(view.isAnimating());
    // The play holds the texts of the scene. Setting it is enough to start the frames, with no
    // extra call.
    view.setScene(UnlockScenePlay { { QStringLiteral("HELD"), QStringLiteral("Social is open"),
        QStringLiteral("Locked for 45m."), true } });
    EXPECT_TRUE(view.isAnimating());
    clock.advance(0.6);
    EXPECT_FALSE(view.grab().isNull());
    // Taking the scene away stops the frames even though the view stays shown.
    view.setScene(std::nullopt);
    EXPECT_FALSE(view.isAnimating());
}

TEST(PanelWindow, NeverTakesTheFocusAndPassesClicksWhereAsked)
{
    // The last argument decides whether clicks go through: true for the first window, false for
    // the one with buttons.
    PanelWindow clickThrough(new QWidget, { 340, 100 }, true);
    PanelWindow withButtons(new QWidget, { 560, 280 }, false);
    for (PanelWindow* window : { &clickThrough, &withButtons }) {
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    }
    EXPECT_TRUE(clickThrough.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_FALSE(withButtons.windowFlags().testFlag(Qt::WindowTransparentForInput));

    clickThrough.setAlpha(0);
    // A window ordered to the front counts as on screen even at alpha 0, so a fade can start from
    // there.
    clickThrough.orderFront();
    EXPECT_TRUE(clickThrough.isOnScreen());
    bool done = false;
    clickThrough.fadeTo(1.0, 10, [&] { done = true; });
    // The 10 ms fade runs on the event loop, so the test has to let it spin. The limit of 2 s is
    // there for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
    // The end value is exact, not merely near: the fade finishes on its target.
    EXPECT_EQ(clickThrough.alpha(), 1.0);
}

// A panel ordered out keeps no native window or backing store, and shows again as it was.
TEST(PanelWindow, OrderedOutKeepsNoWindowAndComesBackAsItWas)
{
    PanelWindow window(new QWidget, { 820, 430 }, true);
    window.setAlpha(0.5);
    window.orderFront();
    // The native window has to be exposed before a paint can reach it, and with it a backing
    // store.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    EXPECT_NE(window.backingStore(), nullptr);

    window.orderOut();
    EXPECT_FALSE(window.isOnScreen());
    EXPECT_EQ(window.windowHandle(), nullptr);
    EXPECT_EQ(window.backingStore(), nullptr);

    // A new native window is made here, so the size, alpha and flags have to be applied to it
    // again.
    window.orderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.isOnScreen());
    EXPECT_EQ(window.size(), QSize(820, 430));
    EXPECT_NEAR(window.alpha(), 0.5, 0.01);
    // Read from the native window and not from the widget, because these are the flags that the
    // window system sees.
    EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_FALSE(window.grab().isNull());
}

// Without a compositing manager the knock and time-up cards are cut to their card, so no dark box shows
// around them; the cut follows the window's size.
TEST(PanelWindow, ACutWindowKeepsOnlyItsCard)
{
    struct Case
    {
        const char* what;
        // Gives the card's outline for a window size. The window keeps this function and not one
        // fixed outline, so the cut can be worked out again on a resize.
        PanelWindow::Shape shape;
        QSize size;
    };
    // The half-size case shows that the outline scales with the window.
    const Case cases[] = {
        { "knock", &KnockView::cardShape, { 820, 430 } },
        { "knock, smaller", &KnockView::cardShape, { 410, 215 } },
        { "time up", &TimeLimitTimeUpView::cardShape, { 560, 280 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PanelWindow window(new QWidget, c.size, false);
        // An empty mask means that the window is not cut at all.
        EXPECT_TRUE(window.mask().isEmpty());
        window.cutTo(c.shape);
        const QRegion cut = window.mask();
        const QRectF card = c.shape(c.size).boundingRect();
        EXPECT_TRUE(cut.contains(card.center().toPoint()));
        EXPECT_FALSE(cut.contains(QPoint(1, 1))) << "the corner around the card";
        // This point is inside the card's bounding box but outside its rounded corner, so a cut to
        // a plain rectangle fails here.
        EXPECT_FALSE(cut.contains(card.topLeft().toPoint() + QPoint(1, 1))) << "the card's rounded corner";
        EXPECT_LE(cut.boundingRect().width(), qCeil(card.width()) + 1);
        // The window is shown first, because Qt holds back the resize event of a hidden widget.
        window.show();
        // cutTo is not called again: the window has to renew its mask by itself.
        window.resize(c.size * 2);
        EXPECT_TRUE(window.mask().contains(c.shape(c.size * 2).boundingRect().center().toPoint()));
        const QRectF moved = c.shape(c.size * 2).boundingRect();
        EXPECT_NEAR(window.mask().boundingRect().center().x(), moved.center().x(), 1);
        EXPECT_NEAR(window.mask().boundingRect().width(), moved.width(), 1);
    }
}

// Without a compositing manager (as offscreen) the knock window is opaque and its backing store is kept
// between paints: each paint must replace what the last one left, or an old card would show through.
TEST(WidgetFloatingPanelHost, AnOpaqueKnockWindowShowsOnlyItsLatestFrame)
{
    ManualClock clock;
    WidgetFloatingPanelHost host(clock);
    // The rest depends on the platform having no translucency, so the test stops here if it has.
    ASSERT_FALSE(host.supportsTranslucency());
    KnockModel model;
    model.setTitle(QStringLiteral("Chat knocked. The door held."));
    model.setKnocks(1);
    model.setHitAt(clock.now());
    model.setShownAt(clock.now());
    model.setVisible(true);
    // The window refers to the model, so it is declared after it and is destroyed first.
    const std::unique_ptr<FloatingWindow> made = host.makeKnockWindow(model);
    // The host hands out the plain interface. The cast reaches the widget's own functions, such as
    // repaint and backingStore.
    auto* window = dynamic_cast<PanelWindow*>(made.get());
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->testAttribute(Qt::WA_TranslucentBackground));
    // Well into the knock, so the card has come up by the time of the first paint.
    clock.advance(1.5);
    window->orderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_FALSE(window->windowHandle()->format().hasAlpha());
    const QPoint centre = KnockView::cardShape(window->size()).boundingRect().center().toPoint();
    // Repaints at once, then reads the middle of the card from the backing store itself, where
    // remnants of earlier frames would lie. The position is in points and is multiplied up to
    // device pixels.
    const auto shown = [&] {
        window->repaint();
        const auto* image = dynamic_cast<const QImage*>(window->backingStore()->paintDevice());
        return image ? image->pixel(centre * image->devicePixelRatio()) : QRgb(0);
    };
    // The mask drops alpha. If the store were not an image, the function above would return 0 and
    // this check would fail, so the zero expected below cannot pass by accident.
    EXPECT_NE(0u, shown() & RGB_MASK) << "the card";

    // The window stays on screen with its content gone, so the next paint has to replace the card
    // with black.
    model.setVisible(false);
    EXPECT_EQ(0u, shown() & RGB_MASK) << "nothing left of the card";
    window->orderOut();
}

TEST(WidgetFloatingPanelHost, ReadsTheDesktopsAnimationSetting)
{
    QTemporaryDir dir;
    // Just a path at this point: no file exists until the loop writes one.
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    EXPECT_FALSE(WidgetFloatingPanelHost::animationsDisabledIn(path)) << "no file: animations stay on";
    // Both "false" and "0" turn animations off, with or without spaces around the equals sign. A
    // file that does not have the key leaves them on.
    for (const auto& [text, disabled] :
        QList<std::pair<QByteArray, bool>> { { "[Settings]\ngtk-enable-animations=false\n", true },
            { "[Settings]\ngtk-enable-animations = 0\n", true },
            { "[Settings]\ngtk-enable-animations=true\n", false },
            { "[Settings]\ngtk-theme-name=Adwaita\n", false } }) {
        QFile file(path);
        // Each round empties the same file first, so that no rest of a longer text stays behind
        // the new one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        // Closing writes the buffered text out, so that it is there when the file is read by its
        // path.
        file.close();
        EXPECT_EQ(WidgetFloatingPanelHost::animationsDisabledIn(path), disabled) << text.constData();
    }
}

} // namespace
} // namespace tarnwick::test
