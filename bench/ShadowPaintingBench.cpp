#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace tarnwick {
namespace {

// A card repainted as it is on screen: same size, same token, frame after frame.
void BM_PaintCardShadow(benchmark::State& state)
{
    const Theme& theme = Theme::light();
    const double side = double(state.range(0));
    QImage canvas(int(side) + 80, int(side) + 80, QImage::Format_ARGB32_Premultiplied);
    const QPainterPath shape = ThemePainting::roundedRect(QRectF(40, 40, side, side), 16);
    for (auto _ : state) {
        QPainter painter(&canvas);
        ThemePainting::paintShadow(painter, shape, theme.shadows.dsCard);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_PaintCardShadow)->Arg(64)->Arg(240)->Arg(600)->Unit(benchmark::kMicrosecond);

// A shape that changes size every frame (a panel growing in), so no drawn shadow can be reused.
void BM_PaintGrowingShadow(benchmark::State& state)
{
    const Theme& theme = Theme::light();
    QImage canvas(700, 700, QImage::Format_ARGB32_Premultiplied);
    int grow = 0;
    for (auto _ : state) {
        const double side = 240 + (grow++ % 200);
        QPainter painter(&canvas);
        ThemePainting::paintShadow(
            painter, ThemePainting::roundedRect(QRectF(40, 40, side, side), 16), theme.shadows.dsCard);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_PaintGrowingShadow)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tarnwick
