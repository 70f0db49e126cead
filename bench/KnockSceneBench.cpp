#include "TarnwickApp/Presenters/KnockModel.h"
#include "TarnwickApp/Screens/Panels/FrameTicker.h"
#include "TarnwickApp/Screens/Panels/KnockScene.h"
#include "TarnwickApp/Screens/Panels/KnockView.h"
#include "TarnwickCore/Clock.h"

#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <benchmark/benchmark.h>

namespace tarnwick {
namespace {

KnockCardContent benchKnock(qint64 knocks)
{
    return { QStringLiteral("Chat knocked %1 times. The door held.").arg(knocks),
        QStringLiteral("Locked for another 38m."), knocks, KnockIcon::website() };
}

// One frame of the knock as the ticker draws it, walking through the first 2.4 s at 60 frames a second
// so the strike, the ripples and the settled card all count.
void BM_KnockSceneFrame(benchmark::State& state)
{
    const KnockCardContent content = benchKnock(state.range(0));
    QImage canvas(KnockScene::sceneSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        const double t = (frame++ % 144) / 60.0;
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        KnockScene::paint(painter, content, t, t);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
// CPU of the whole process: the raster engine hands large fills to its worker threads, and that counts.
BENCHMARK(BM_KnockSceneFrame)->Arg(1)->Arg(8)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The same frames drawn as the knock view draws them, on one thread of Qt's pool, where the raster engine
// does not split its fills across the pool's other threads.
void BM_KnockSceneFrameOnPool(benchmark::State& state)
{
    const KnockCardContent content = benchKnock(state.range(0));
    QImage canvas(KnockScene::sceneSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        const double t = (frame++ % 144) / 60.0;
        QSemaphore drawn;
        QThreadPool::globalInstance()->start([&] {
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            KnockScene::paint(painter, content, t, t);
            painter.end();
            drawn.release();
        });
        drawn.acquire();
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_KnockSceneFrameOnPool)->Arg(1)->Arg(8)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The still card shown with reduced motion: what a frame costs without the effects.
void BM_KnockStill(benchmark::State& state)
{
    const KnockCardContent content = benchKnock(3);
    QImage canvas(KnockScene::sceneSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        KnockScene::paintStill(painter, content);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_KnockStill)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// One whole knock as the panel's view plays it, from the strike until it settles, the view shown anew each
// time as for each blocked launch. Arg 1: the frames the view asks for, at its pace and over its areas. Arg
// 0: every frame of the whole view at 60 a second, as before the calm phase was drawn at a lower pace.
void BM_KnockAsPlayed(benchmark::State& state)
{
    const bool asScheduled = state.range(0) == 1;
    ManualClock clock;
    KnockModel model;
    model.setTitle(benchKnock(3).title);
    model.setSubtitle(benchKnock(3).subtitle);
    model.setKnocks(3);
    model.setIcon(KnockIcon::website());
    KnockView view(model, clock, [] { return false; });
    view.resize(KnockScene::sceneSize.toSize());
    auto* ticker = view.findChild<FrameTicker*>();
    QImage window(view.size(), QImage::Format_ARGB32_Premultiplied);
    double frames = 0;
    for (auto _ : state) {
        view.show();
        model.setShownAt(clock.now());
        model.setHitAt(clock.now());
        model.setVisible(true);
        while (view.isAnimating()) {
            clock.advance((asScheduled ? view.frameInterval() : 16) / 1000.0);
            Q_EMIT ticker->ticked();
            const QRect area = asScheduled && !view.frameArea().isEmpty() ? view.frameArea() : view.rect();
            view.render(&window, area.topLeft(), QRegion(area));
            ++frames;
        }
        model.setVisible(false);
        view.hide();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KnockAsPlayed)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarnwick
