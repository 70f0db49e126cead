#include "TarnwickAnalytics/testing/RecordingAnalytics.h"
#include "TarnwickApp/Garden/BerryGardenController.h"
#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickApp/Garden/BerryStage.h"
#include "TarnwickApp/Screens/Garden/BerryGardenCanvas.h"
#include "TarnwickApp/Screens/Garden/GardenPaint.h"
#include "TarnwickApp/Screens/Garden/GardenVisitorPaint.h"
#include "TarnwickApp/testing/FakeBerryRepository.h"
#include "TarnwickApp/testing/RecordingTonePlayer.h"
#include "TarnwickCore/Settings.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>

namespace tarnwick {
namespace {

// The window's surface: an opaque window on X11 paints into a picture without alpha.
const QImage::Format benchSurfaceFormat = qEnvironmentVariableIsSet("GARDEN_BENCH_ALPHA")
    ? QImage::Format_ARGB32_Premultiplied
    : QImage::Format_RGB32;

UserCalendar benchCalendar()
{
    return UserCalendar { QTimeZone::utc(), Qt::Monday };
}

// The busiest scene: the top stage full of ripe berries at night in summer (fireflies and glow), every
// visitor, a full jar, three berries in the air and the bush being watered.
struct BusyGarden
{
    QTemporaryDir folder;
    ManualClock clock;
    ManualTimerFactory timers;
    ManualTimerFactory canvasTimers;
    fakes::RecordingAnalytics analytics { clock };
    fakes::FakeBerryRepository repository;
    fakes::RecordingTonePlayer tones;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<BerryService> service;
    std::unique_ptr<BerryGardenController> controller;
    std::unique_ptr<BerryGardenCanvas> canvas;
    QDateTime start;

    explicit BusyGarden(int hour = 22)
        : clock(QDateTime(QDate(2027, 7, 14), QTime(hour, 0), Qt::UTC))
    {
        settings = std::make_unique<Settings>(folder.filePath(QStringLiteral("prefs.ini")));
        BerryBushState state;
        state.startedAt = clock.now().addDays(-300);
        state.seed = 4242;
        const BerryStage top = BerryStage::all().last();
        auto berry = [&](const QString& kind, int count, int spot, bool picked) {
            Berry b;
            b.id = QUuid::createUuid();
            b.kindRaw = kind;
            b.sourceRaw = QStringLiteral("session");
            b.day = QStringLiteral("2027-07-14");
            b.ripenedAt = clock.now().addDays(-1);
            b.spot = spot;
            b.count = count;
            if (picked)
                b.pickedAt = clock.now().addSecs(-60 - spot);
            return b;
        };
        for (int i = 0; i < top.from; ++i)
            state.picked.append(berry(QStringLiteral("raspberry"), 1, i, true));
        for (int i = 0; i < top.holds; ++i)
            state.ripe.append(berry(i % 3 == 0 ? QStringLiteral("golden") : QStringLiteral("blackberry"),
                i % 4 == 3 ? 6 : 1, i, false));
        repository.row = BerryBushStoreEntity { QUuid::createUuid(), state.toJson(), clock.now() };
        service = std::make_unique<BerryService>(
            repository, analytics.hub, *settings, clock, benchCalendar, [] { return 0.99; });
        service->load();
        service->setShowsAllVisitors(true);
        controller = std::make_unique<BerryGardenController>(*service, tones, clock, timers, benchCalendar);
        canvas = std::make_unique<BerryGardenCanvas>(*controller, clock, canvasTimers);
        const GardenModel model = GardenModel::make(service->state(), clock.now(), true, benchCalendar());
        canvas->setGarden(model);
        canvas->resize(1080, 510);
        start = clock.now();
        for (int i = 0; i < 3; ++i)
            controller->touch(model.ripe[i * 2 + 1], model.spotPosition(model.ripe[i * 2 + 1]));
        controller->waterBush();
    }

    // A moment while the berries fly and the water falls, stepping at 60 frames a second.
    QDateTime frameTime(int frame) const { return start.addMSecs(150 + (frame % 24) * 16); }
};

// A whole repaint with the canvas's own layers dropped: the still pictures come back from the cache
// every canvas shares, as they do when the page is shown again or resized back.
void BM_GardenFullFrame(benchmark::State& state)
{
    BusyGarden garden;
    QImage image(1080, 510, QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        garden.canvas->invalidateLayers();
        QPainter painter(&image);
        garden.canvas->paintFrame(painter, garden.frameTime(frame++));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GardenFullFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first frame of a scene never painted before (a new size, season or stage): every still layer is
// made from its painters.
void BM_GardenColdFrame(benchmark::State& state)
{
    BusyGarden garden;
    QImage image(1080, 510, QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        BerryGardenCanvas::dropSharedLayers();
        garden.canvas->invalidateLayers();
        QPainter painter(&image);
        garden.canvas->paintFrame(painter, garden.frameTime(frame++));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GardenColdFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What the timer's frames cost once the still layers are cached.
void BM_GardenMovingFrame(benchmark::State& state)
{
    BusyGarden garden;
    QImage image(1080, 510, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter warm(&image);
        garden.canvas->paintFrame(warm, garden.frameTime(0));
    }
    int frame = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        garden.canvas->paintFrame(painter, garden.frameTime(frame++));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GardenMovingFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The usual frame of the page at rest: the berries are in the jar and the water has soaked in; the sky,
// the sway, the swinging berries, the visitors and the fireflies still move, at 30 frames a second.
void BM_GardenCalmFrame(benchmark::State& state)
{
    BusyGarden garden;
    garden.clock.set(garden.start.addSecs(10));
    for (int i = 0; i < 20; ++i)
        garden.timers.fireAll();
    QImage image(1080, 510, QImage::Format_ARGB32_Premultiplied);
    const QDateTime calm = garden.clock.now();
    int frame = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        garden.canvas->paintFrame(painter, calm.addMSecs(33 * frame++));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GardenCalmFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A calm frame inside one twentieth of a second after the last, when the sky and the swaying bush stand
// as they were: only the region the canvas asks for (visitors, swinging berries, lights) is painted.
void BM_GardenPartialFrame(benchmark::State& state)
{
    BusyGarden garden;
    garden.clock.set(garden.start.addSecs(10));
    for (int i = 0; i < 20; ++i)
        garden.timers.fireAll();
    const qint64 ms = qint64(std::llround(berrySecondsSinceReferenceDate(garden.clock.now()) * 1000));
    // A second on, once the jar's bump from the last landing has settled.
    const QDateTime slot = garden.clock.now().addMSecs(1000 + 50 - ms % 50);
    QImage image(1080, 510, benchSurfaceFormat);
    {
        QPainter warm(&image);
        garden.canvas->paintFrame(warm, slot);
    }
    int frame = 0;
    qint64 pixels = 0;
    for (auto _ : state) {
        const QDateTime at = slot.addMSecs(frame++ % 2 == 0 ? 33 : 1);
        const QRegion region = garden.canvas->changedRegion(at).value_or(QRegion(0, 0, 1080, 510));
        for (const QRect& r : region)
            pixels += qint64(r.width()) * r.height();
        QPainter painter(&image);
        painter.setClipRegion(region);
        garden.canvas->paintFrame(painter, at);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["share"] = double(pixels) / (1080.0 * 510.0 * std::max(frame, 1));
}
BENCHMARK(BM_GardenPartialFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A calm minute of the timer's frames, 66 ms apart (the garden's own pace with visitors in it), each
// painting only the region the canvas asks for:
// the time of an average frame and the share of frames that repaint the whole canvas; at night (stars
// and fireflies) and by day.
void BM_GardenCalmMinute(benchmark::State& state)
{
    BusyGarden garden(int(state.range(0)));
    garden.clock.set(garden.start.addSecs(10));
    for (int i = 0; i < 20; ++i)
        garden.timers.fireAll();
    const QDateTime calm = garden.clock.now().addSecs(1);
    const QRegion whole(0, 0, 1080, 510);
    QImage image(1080, 510, benchSurfaceFormat);
    {
        QPainter warm(&image);
        garden.canvas->paintFrame(warm, calm);
    }
    int frame = 0;
    int wholeFrames = 0;
    qint64 pixels = 0;
    for (auto _ : state) {
        const QDateTime at = calm.addMSecs(66 * ++frame);
        const std::optional<QRegion> region = garden.canvas->changedRegion(at);
        if (!region)
            ++wholeFrames;
        for (const QRect& r : region.value_or(whole))
            pixels += qint64(r.width()) * r.height();
        QPainter painter(&image);
        painter.setClipRegion(region.value_or(whole));
        garden.canvas->paintFrame(painter, at);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["whole"] = double(wholeFrames) / std::max(frame, 1);
    state.counters["share"] = double(pixels) / (1080.0 * 510.0 * std::max(frame, 1));
}
BENCHMARK(BM_GardenCalmMinute)
    ->Arg(22)
    ->Arg(14)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60 * 1000 / 66)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A garden just begun (a seed, nothing ripe, no visitor) on a winter morning, at the width the page
// gives it in a window of the usual size, framed as on the page: the page a new user sees, with the snow
// falling all the time. A calm minute of the timer's frames, 100 ms apart, each painting the region the
// canvas asks for: the time of an average frame, the share of the canvas it repaints and the rectangles
// it repaints.
void BM_GardenFreshWinterMinute(benchmark::State& state)
{
    QTemporaryDir folder;
    ManualClock clock(QDateTime(QDate(2026, 12, 18), QTime(8, 30), Qt::UTC));
    ManualTimerFactory timers;
    ManualTimerFactory canvasTimers;
    fakes::RecordingAnalytics analytics { clock };
    fakes::FakeBerryRepository repository;
    fakes::RecordingTonePlayer tones;
    Settings settings(folder.filePath(QStringLiteral("prefs.ini")));
    BerryBushState bush;
    bush.startedAt = clock.now();
    bush.seed = 7;
    repository.row = BerryBushStoreEntity { QUuid::createUuid(), bush.toJson(), clock.now() };
    BerryService service(repository, analytics.hub, settings, clock, benchCalendar, [] { return 0.5; });
    service.load();
    BerryGardenController controller(service, tones, clock, timers, benchCalendar);
    BerryGardenCanvas canvas(controller, clock, canvasTimers);
    canvas.setGarden(GardenModel::make(service.state(), clock.now(), false, benchCalendar()));
    canvas.setFramed(state.range(0) != 0);
    canvas.resize(837, canvas.heightForWidth(837));
    const QRegion whole(canvas.rect());
    QImage image(canvas.size(), benchSurfaceFormat);
    const QDateTime calm = clock.now();
    {
        QPainter warm(&image);
        canvas.paintFrame(warm, calm);
    }
    int frame = 0;
    qint64 pixels = 0;
    qint64 rects = 0;
    for (auto _ : state) {
        const QDateTime at = calm.addMSecs(100 * ++frame);
        const QRegion region = canvas.changedRegion(at).value_or(whole);
        for (const QRect& r : region)
            pixels += qint64(r.width()) * r.height();
        rects += region.rectCount();
        QPainter painter(&image);
        painter.setClipRegion(region);
        canvas.paintFrame(painter, at);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["share"] = double(pixels)
        / (double(whole.boundingRect().width()) * whole.boundingRect().height() * std::max(frame, 1));
    state.counters["rects"] = double(rects) / std::max(frame, 1);
}
BENCHMARK(BM_GardenFreshWinterMinute)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Each still layer alone, in scene units at scale 1, to see where a full frame's time goes.
void BM_GardenLayer(benchmark::State& state)
{
    BusyGarden garden;
    const GardenModel model
        = GardenModel::make(garden.service->state(), garden.clock.now(), true, benchCalendar());
    const GardenPalette palette = GardenPalette::make(model.season, model.time);
    QImage image(1080, 510, QImage::Format_ARGB32_Premultiplied);
    const int layer = int(state.range(0));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-60, -130);
        switch (layer) {
        case 0:
            gardenpaint::sky(painter, palette, 100);
            break;
        case 1:
            gardenpaint::ground(painter, palette);
            break;
        case 2:
            gardenpaint::paintBush(painter, model, true, {});
            break;
        case 3:
            painter.translate(190, 520);
            gardenpaint::jar(painter, model.jarBerries, model.jarLabel, std::nullopt, model.jarGrams, false,
                {}, garden.clock.now());
            break;
        case 4:
            gardenpaint::visitors(
                painter, model.visitors, model, VisitorMoment { palette, 100, false, {}, {}, {} });
            break;
        case 5:
            gardenpaint::decorations(painter, palette, 100);
            gardenpaint::glow(painter, palette, 100);
            break;
        case 6:
            painter.translate(560, 566);
            painter.scale(model.bushScale(), model.bushScale());
            gardenpaint::bushClumps(model.bush(), painter, palette);
            break;
        case 7:
            for (const auto& [berry, at] : model.ripePositions())
                gardenpaint::ripeBerry(painter, berryKindOrBlueberry(berry.kindRaw), at,
                    17 * GardenModel::sizeFactor(berry.count));
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GardenLayer)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarnwick
