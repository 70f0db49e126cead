#include "TarnwickApp/Screens/Sessions/SessionsPageView.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickApp/testing/SampleWorld.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace tarnwick {
namespace {

AppGroup benchGroup(const QDateTime& now)
{
    AppGroup group;
    group.id = QUuid::createUuid();
    group.name = QStringLiteral("Social");
    group.blockType = AppGroupBlockingType::block;
    group.apps = { { QStringLiteral("com.example.chat"), QStringLiteral("Chat") } };
    group.websites = { QStringLiteral("news.example") };
    group.blocksWebsites = true;
    group.createdAt = now;
    group.updatedAt = now;
    return group;
}

// The Sessions page with a 45-minute session running, shown in a window as in the program.
struct RunningSessionPage
{
    fakes::SampleWorld world;
    SessionsViewModel model { world.sessions, world.viewManager, world.ticks, nullptr, &world.hub,
        fakes::SampleWorld::calendar };
    SessionsPageView page { model };

    RunningSessionPage()
    {
        world.sessions.start(
            benchGroup(world.clock.now()), AppGroup::emptyPreset(world.clock.now()), 45, false, std::nullopt);
        page.resize(900, 700);
        page.show();
        QApplication::processEvents();
    }
    // One beat of the running time, painted as the window would paint it.
    void tick()
    {
        world.clock.advance(1);
        world.navigationTimers.fireAll();
        QApplication::processEvents();
    }
};

// What the once-a-second tick costs on screen: the texts that change and what lies under them.
void BM_SessionsPageTick(benchmark::State& state)
{
    RunningSessionPage page;
    for (auto _ : state)
        page.tick();
}
BENCHMARK(BM_SessionsPageTick)->Unit(benchmark::kMicrosecond);

// The whole page painted again (a window uncovered), for scale.
void BM_SessionsPageFullRepaint(benchmark::State& state)
{
    RunningSessionPage page;
    QImage canvas(page.page.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        static_cast<QWidget&>(page.page).render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_SessionsPageFullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tarnwick
