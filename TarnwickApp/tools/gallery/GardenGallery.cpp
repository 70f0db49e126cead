// The garden canvas and its painters in the gallery: every stage, season and time of day, the
// visitors, a full jar and a busy moment with berries in the air.
#include "GalleryRegistry.h"
#include "TarnwickAnalytics/testing/RecordingAnalytics.h"
#include "TarnwickApp/Garden/BerryGardenController.h"
#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickApp/Garden/BerryStage.h"
#include "TarnwickApp/Screens/Garden/BerryGardenCanvas.h"
#include "TarnwickApp/Screens/Garden/GardenCardView.h"
#include "TarnwickApp/Screens/Garden/GardenPaint.h"
#include "TarnwickApp/Screens/Garden/GardenVisitorPaint.h"
#include "TarnwickApp/testing/FakeBerryRepository.h"
#include "TarnwickApp/testing/RecordingTonePlayer.h"
#include "TarnwickCore/Settings.h"

#include <QGridLayout>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QWidget>
#include <memory>

namespace tarnwick {
namespace {

// Only month and hour vary, since they choose the season and the time of day; month 7 and hour 22
// give 14 July 2027 at 22:00 UTC.
QDateTime gardenGalleryDate(int month, int hour)
{
    return QDateTime(QDate(2027, month, 14), QTime(hour, 0), Qt::UTC);
}

UserCalendar gardenGalleryCalendar()
{
    return UserCalendar { QTimeZone::utc(), Qt::Monday };
}

// Makes the same berry for the same arguments, id included. `spot` also spaces out the picking
// times: a picked berry at spot 4 was picked 64 minutes before `at`, while an unpicked one has no
// picking time.
Berry gardenGalleryBerry(const QString& kind, int count, int spot, const QDateTime& at, bool picked)
{
    Berry berry;
    // An RFC 4122 id needs exactly 16 bytes, or Qt returns a null one, so the number is padded
    // with letters. Spot 2, count 1 and "honey" give 15838 + 31 + 5 = 15874, then eleven of them.
    berry.id = QUuid::fromRfc4122(
        QByteArray::number(spot * 7919 + count * 31 + kind.size()).leftJustified(16, 'g'));
    berry.kindRaw = kind;
    berry.sourceRaw = QStringLiteral("session");
    berry.day = at.date().toString(Qt::ISODate);
    berry.ripenedAt = at.addDays(-1);
    berry.spot = spot;
    berry.count = count;
    if (picked)
        berry.pickedAt = at.addSecs(-3600 - spot * 60);
    return berry;
}

// Scenes are written as bare value lists further down, so the order of these fields matters:
// adding or moving one changes what those lists mean.
struct GardenGalleryScene
{
    int stage = 5;
    int month = 7;
    int hour = 12;
    // An upper limit for the recent picks; the world lowers it when the stage has fewer picked
    // berries.
    int jar = 12;
    bool visitors = false;
    bool rare = false;
};

// A berry service over a fake store with its controller, alive as long as the holder widget.
class GardenGalleryWorld final : public QObject
{
public:
    // Writes a bush state that fits the scene into the fake store and lets the real service load
    // it, so the picture goes through the same reading of stored JSON as a saved garden.
    explicit GardenGalleryWorld(const GardenGalleryScene& scene, QObject* parent)
        : QObject(parent)
        , clock(gardenGalleryDate(scene.month, scene.hour))
        , analytics(clock)
    {
        // Settings live in a temporary folder, which keeps the gallery away from the user's own
        // preferences.
        settings = std::make_unique<Settings>(folder.filePath(QStringLiteral("prefs.ini")));
        BerryBushState state;
        state.startedAt = clock.now().addDays(-200);
        state.seed = 4242;
        const QList<BerryStage> stages = BerryStage::all();
        // The stage's starting number decides how many picked entries the bush gets. A stage index
        // outside the list yields a default stage instead of a crash.
        const int from = stages.value(scene.stage).from;
        static const QStringList everyday { QStringLiteral("blueberry"), QStringLiteral("raspberry"),
            QStringLiteral("blackberry"), QStringLiteral("redcurrant"), QStringLiteral("gooseberry") };
        // Splits the picked entries into older ones and the jar's. With a start of 30 and a jar of
        // 12, 18 are dated two months back and 12 today; with a start of 0 the jar still gets one
        // berry.
        const int jar = std::min(scene.jar, std::max(from, 1));
        for (int i = 0; i < std::max(from - jar, 0); ++i)
            state.picked.append(gardenGalleryBerry(everyday[i % 5], 1, i, clock.now().addMonths(-2), true));
        // Steps of three through five kinds visit them all in the order 0, 3, 1, 4, 2. Each
        // seventh entry, from the first on, has a count of 3. Spots start at 1000 to stay apart
        // from the older picks.
        for (int i = 0; i < jar; ++i)
            state.picked.append(
                gardenGalleryBerry(everyday[(i * 3) % 5], i % 7 == 0 ? 3 : 1, 1000 + i, clock.now(), true));
        const int holds = stages.value(scene.stage).holds;
        static const QStringList rare { QStringLiteral("golden"), QStringLiteral("moon"),
            QStringLiteral("star"), QStringLiteral("prism"), QStringLiteral("ember"),
            QStringLiteral("frost") };
        // Stops one short of what the stage holds, so the bush is never quite full. In a rare
        // scene odd spots take the rare kinds in turn: 1 is golden, 3 is moon, and 13 is golden
        // again.
        for (int i = 0; i < holds - 1; ++i) {
            const QString kind = scene.rare && i % 2 == 1 ? rare[i / 2 % rare.size()] : everyday[i % 5];
            // The test for 6 comes first, so spot 11, which meets both tests, gets 6 and not 3.
            // Spots 0 to 3 get 1, 1, 3 and 6.
            state.ripe.append(
                gardenGalleryBerry(kind, i % 4 == 3 ? 6 : (i % 3 == 2 ? 3 : 1), i, clock.now(), false));
        }
        // The row has to be in place before the service loads.
        repository.row = BerryBushStoreEntity { QUuid::createUuid(), state.toJson(), clock.now() };
        // The last argument replaces chance with a constant, so repeated runs draw the same
        // garden.
        service = std::make_unique<BerryService>(
            repository, analytics.hub, *settings, clock, gardenGalleryCalendar, [] { return 0.99; });
        service->load();
        service->setShowsAllVisitors(scene.visitors);
        controller
            = std::make_unique<BerryGardenController>(*service, tones, clock, timers, gardenGalleryCalendar);
    }

    // A snapshot of the service's state at the world's clock; call it again after either has
    // changed.
    GardenModel model() const
    {
        return GardenModel::make(
            service->state(), clock.now(), service->showsAllVisitors(), gardenGalleryCalendar());
    }

    // Members are destroyed in reverse order. The folder comes first so that it outlives the
    // settings file in it, and the controller last so that it goes before the service, clock and
    // timers it refers to.
    QTemporaryDir folder;
    ManualClock clock;
    ManualTimerFactory timers;
    // Kept apart from the controller's timers, so one set can be fired without the other.
    ManualTimerFactory canvasTimers;
    fakes::RecordingAnalytics analytics;
    fakes::FakeBerryRepository repository;
    fakes::RecordingTonePlayer tones;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<BerryService> service;
    std::unique_ptr<BerryGardenController> controller;
};

// The holder owns both world and canvas, so callers only have to look after the widget returned.
// `moment` runs last, when the canvas already has its garden and final size.
QWidget* gardenCanvas(const GardenGalleryScene& scene, int width, QWidget* parent = nullptr,
    const std::function<void(GardenGalleryWorld&, BerryGardenCanvas&)>& moment = {})
{
    auto* holder = new QWidget(parent);
    auto* world = new GardenGalleryWorld(scene, holder);
    auto* canvas = new BerryGardenCanvas(*world->controller, world->clock, world->canvasTimers, holder);
    canvas->setGarden(world->model());
    canvas->setFixedSize(width, canvas->heightForWidth(width));
    holder->setFixedSize(canvas->size());
    if (moment)
        moment(*world, *canvas);
    return holder;
}

// Fills row by row: with four columns, scene 5 lands in row 1, column 1. Each cell has a world of
// its own, so no state passes between them.
QWidget* gardenGrid(const QList<GardenGalleryScene>& scenes, int columns, int width)
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (qsizetype i = 0; i < scenes.size(); ++i)
        layout->addWidget(gardenCanvas(scenes[i], width), int(i / columns), int(i % columns));
    return grid;
}

QWidget* gardenStages(const GalleryContext&)
{
    QList<GardenGalleryScene> scenes;
    // Date, hour and jar limit stay the same, leaving the stage as the main difference; only the
    // last one adds rare berries.
    for (int stage = 0; stage < 8; ++stage)
        scenes.append({ stage, 7, 12, 6, false, stage == 7 });
    return gardenGrid(scenes, 2, 540);
}

QWidget* gardenSeasons(const GalleryContext&)
{
    QList<GardenGalleryScene> scenes;
    // The hour is the outer loop, so with four columns the top row is noon and the lower one
    // night, each month above itself.
    for (int hour : { 12, 22 })
        for (int month : { 4, 7, 10, 1 })
            scenes.append({ 6, month, hour, 20, false, false });
    return gardenGrid(scenes, 4, 400);
}

QWidget* gardenTimes(const GalleryContext&)
{
    QList<GardenGalleryScene> scenes;
    for (int hour : { 7, 12, 18, 22 })
        scenes.append({ 5, 10, hour, 10, true, false });
    return gardenGrid(scenes, 2, 540);
}

QWidget* gardenVisitors(const GalleryContext&)
{
    // Stages 7, 7, 4 and 3 under different months and hours, each with all visitors switched on.
    return gardenGrid({ { 7, 7, 12, 30, true, true }, { 7, 1, 12, 30, true, false },
                          { 4, 7, 22, 30, true, false }, { 3, 4, 18, 30, true, false } },
        2, 540);
}

// The busiest moment: top stage at night, every visitor, a full jar, berries flying and the bush watered.
QWidget* gardenBusy(const GalleryContext&)
{
    return gardenCanvas(
        { 7, 7, 22, 90, true, true }, 1080, nullptr, [](GardenGalleryWorld& world, BerryGardenCanvas&) {
            // Taken once before the first touch, so the indexes and positions used below stay
            // those of the bush as it was, whatever a touch changes.
            const GardenModel model = world.model();
            const QList<Berry> ripe = model.ripe;
            // Touches entries 0, 2 and 4 of the list, so the berries picked are not next to each
            // other in it.
            for (qsizetype i = 0; i < std::min<qsizetype>(ripe.size(), 3); ++i)
                world.controller->touch(ripe[i * 2], model.spotPosition(ripe[i * 2]));
            world.controller->waterBush();
            // Time moves only when told to. Advancing it after the touches and the watering
            // catches their animations part way instead of at their first instant.
            world.clock.advance(0.45);
        });
}

// The painters alone: every berry in colour and as a silhouette, and the visitors' portraits.
class GardenPieces final : public QWidget
{
public:
    // Room for 13 columns of 64 with a margin of 8 on each side, two berry rows and one row of
    // portraits: 848 by 294.
    GardenPieces() { setFixedSize(13 * 64 + 16, 64 * 2 + 150 + 16); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor flat = palette().color(QPalette::Mid);
        const QList<BerryKind> kinds = allBerryKinds();
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            const double x = 8 + 32 + 64 * i;
            // Drawn twice at the same x, first in its own colours, then 64 lower with one flat
            // palette colour for both fill and ink.
            gardenpaint::berry(painter, kinds[i], true, std::nullopt, gardenpaint::inkColor(), x, 44, 18, 0.8,
                gardenpaint::berryLineWidth(18));
            gardenpaint::berry(
                painter, kinds[i], true, flat, flat, x, 44 + 64, 18, 0.8, gardenpaint::berryLineWidth(18));
        }
        const QList<BerryVisitor> visitors = allBerryVisitors();
        for (qsizetype i = 0; i < visitors.size(); ++i) {
            // Saved and restored for each portrait, or the shifts and scales would add up from one
            // to the next.
            painter.save();
            painter.translate(8 + 85 + 168 * i, 64 * 2 + 16 + 85);
            painter.scale(0.9, 0.9);
            gardenpaint::visitorPortrait(painter, visitors[i], 0);
            painter.restore();
        }
    }
};

// The fox's portrait asleep, over the daylight sky it is shown on: still, then moving at three moments
// of its letters' rise.
class GardenFoxPortrait final : public QWidget
{
public:
    GardenFoxPortrait() { setFixedSize(4 * 200, 180); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Zero gives the still portrait. The others are 300 spans of 3.4 plus 0.5, 1.7 and 2.9, so
        // they sit 1.2 apart within one span.
        const double times[] = { 0, 3.4 * 300 + 0.5, 3.4 * 300 + 1.7, 3.4 * 300 + 2.9 };
        const GardenPalette daylight = GardenPalette::make(BerrySeason::summer, GardenTime::day);
        for (int i = 0; i < 4; ++i) {
            painter.save();
            painter.translate(200 * i, 0);
            // Clips 2 pixels off each side, which leaves a gap of 4 between neighbouring skies.
            painter.setClipRect(QRect(2, 0, 196, 180));
            painter.save();
            // Squeezes a 1080 by 510 part of the sky, starting at (60, 130), into the 200 by 180
            // cell. The inner save and restore keep this uneven scale off the fox.
            painter.scale(200 / 1080.0, 180 / 510.0);
            painter.translate(-60, -130);
            gardenpaint::skyBackdrop(painter, daylight);
            painter.restore();
            painter.translate(100, 100);
            gardenpaint::visitorPortrait(painter, BerryVisitor::fox, times[i]);
            painter.restore();
        }
    }
};

QWidget* gardenFoxPortrait(const GalleryContext&)
{
    return new GardenFoxPortrait;
}

QWidget* gardenPieces(const GalleryContext&)
{
    return new GardenPieces;
}

// The cards: a massive rare find seen for the first time, a seasonal find and two visitors moving in.
QWidget* gardenCards(const GalleryContext& context)
{
    auto* row = new QWidget;
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QDateTime now = context.clock.now();
    // These berries belong to no garden: a card needs only the berry, so no world is built and the
    // gallery's own clock and timers serve.
    const QList<GardenCard> cards { GardenCard::rare(
                                        gardenGalleryBerry(QStringLiteral("golden"), 6, 1, now, true), true),
        GardenCard::rare(gardenGalleryBerry(QStringLiteral("honey"), 1, 2, now, true), false),
        GardenCard::welcome(BerryVisitor::bees), GardenCard::welcome(BerryVisitor::fox) };
    for (qsizetype i = 0; i < cards.size(); ++i) {
        auto* card = new GardenCardView(cards[i], context.clock, context.timers, false, row);
        card->setFixedSize(440, 600);
        layout->addWidget(card, 0, int(i));
    }
    return row;
}

// A rare find's card open over the garden, covering the canvas and the page below it as the page shows it.
QWidget* gardenCardOpen(const GalleryContext& context)
{
    QWidget* holder = gardenCanvas({ 6, 7, 12, 20, true, true }, 1080);
    // Replaces the height taken from the canvas, leaving a strip below it. This has to come before
    // the card copies the holder's rectangle.
    holder->setFixedSize(1080, 600);
    // Created after the canvas under the same parent, so Qt stacks it on top.
    auto* card = new GardenCardView(
        GardenCard::rare(gardenGalleryBerry(QStringLiteral("star"), 3, 4, context.clock.now(), true), true),
        context.clock, context.timers, false, holder);
    card->setGeometry(holder->rect());
    return holder;
}

} // namespace

void registerGardenGallery(GalleryRegistry& registry)
{
    // The grids pass a default size, while the other entries repeat numbers that their widgets
    // also set. Change both together, for instance the 848 by 294 of the pieces.
    registry.add({ QStringLiteral("garden-stages"), {}, gardenStages, std::nullopt });
    registry.add({ QStringLiteral("garden-seasons"), {}, gardenSeasons, std::nullopt });
    registry.add({ QStringLiteral("garden-times"), {}, gardenTimes, std::nullopt });
    registry.add({ QStringLiteral("garden-visitors"), {}, gardenVisitors, std::nullopt });
    registry.add({ QStringLiteral("garden-busy"), { 1080, 510 }, gardenBusy, std::nullopt });
    registry.add({ QStringLiteral("garden-pieces"), { 13 * 64 + 16, 294 }, gardenPieces, std::nullopt });
    registry.add(
        { QStringLiteral("garden-fox-portrait"), { 4 * 200, 180 }, gardenFoxPortrait, std::nullopt });
    registry.add({ QStringLiteral("garden-cards"), { 4 * 448, 600 }, gardenCards, std::nullopt });
    registry.add({ QStringLiteral("garden-cards-es"), { 4 * 448, 600 }, gardenCards, AppLanguage::esLatin });
    registry.add({ QStringLiteral("garden-busy-es"), { 1080, 510 }, gardenBusy, AppLanguage::esLatin });
    registry.add({ QStringLiteral("garden-card-open"), { 1080, 600 }, gardenCardOpen, std::nullopt });
}

} // namespace tarnwick
