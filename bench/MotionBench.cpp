// One of each shared transition played whole, as the page would: every 60 Hz frame moves the clock and
// paints the page. Reports the processor time of the whole transition and the frames whose own work
// (the step and the paint) took longer than a 60 Hz frame.
#include "TarnwickDesign/Components/MotionSlot.h"
#include "TarnwickDesign/Components/MotionValue.h"
#include "TarnwickDesign/Components/PlaceMotion.h"
#include "TarnwickDesign/Components/Transition.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <benchmark/benchmark.h>
#include <functional>

namespace tarnwick {
namespace {

constexpr int frameMs = 1000 / 60;
constexpr qint64 frameBudgetNs = 1'000'000'000 / 60;

// A page of the smallest window's width: a slot-sized block of texts and a few sections under it.
QWidget* textBlock(int lines, QWidget* parent = nullptr)
{
    auto* block = new QWidget(parent);
    auto* layout = new QVBoxLayout(block);
    for (int i = 0; i < lines; ++i)
        layout->addWidget(new QLabel(QStringLiteral("A line of text to paint, number %1").arg(i), block));
    return block;
}

struct Page
{
    QWidget window;
    QVBoxLayout* layout;
    QImage canvas;
    Page()
    {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        layout = new QVBoxLayout(&window);
        window.resize(720, 480);
        canvas = QImage(window.size() * window.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    }
    void addSections()
    {
        for (int i = 0; i < 3; ++i)
            layout->addWidget(textBlock(2, &window));
        layout->addStretch();
    }
    void paint()
    {
        // As the event loop would before the frame: the layouts the step asked for, level by level.
        for (int level = 0; level < 16; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.layout()->activate();
        QPainter painter(&canvas);
        window.render(&painter);
    }
};

// Plays `step(ms)` at 60 Hz until `running()` says it ended, painting each frame.
void playFrames(benchmark::State& state, Page& page, const std::function<void(int)>& step,
    const std::function<bool()>& running, int& frames, int& missed)
{
    QElapsedTimer frameTimer;
    for (int ms = 0; running(); ms += frameMs) {
        frameTimer.start();
        step(ms);
        page.paint();
        ++frames;
        if (frameTimer.nsecsElapsed() > frameBudgetNs)
            ++missed;
    }
    benchmark::DoNotOptimize(page.canvas.constBits());
    (void)state;
}

void report(benchmark::State& state, int frames, int missed)
{
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["missed"] = benchmark::Counter(missed, benchmark::Counter::kAvgIterations);
}

void BM_FadeAndRise(benchmark::State& state)
{
    Page page;
    QWidget* slot = textBlock(6, &page.window);
    page.layout->addWidget(slot);
    page.addSections();
    page.window.show();
    page.paint();
    int frames = 0, missed = 0;
    for (auto _ : state) {
        SnapshotTransition* rise = SnapshotTransition::enter(slot, Qt::white);
        QPointer<SnapshotTransition> alive(rise);
        playFrames(
            state, page, [&](int ms) { rise->animation()->setCurrentTime(ms); },
            [&] { return alive && rise->isVisible(); }, frames, missed);
    }
    report(state, frames, missed);
}
BENCHMARK(BM_FadeAndRise)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_SlideWithDirection(benchmark::State& state)
{
    Page page;
    QWidget* body = textBlock(8, &page.window);
    page.layout->addWidget(body);
    page.window.show();
    page.paint();
    int frames = 0, missed = 0;
    for (auto _ : state) {
        const QPixmap before = SnapshotTransition::snapshot(body, UnderReducedMotion::fade);
        SnapshotTransition* slide = SnapshotTransition::slide(body, before, Qt::black, SlideFrom::trailing);
        QPointer<SnapshotTransition> alive(slide);
        playFrames(
            state, page, [&](int ms) { slide->animation()->setCurrentTime(ms); },
            [&] { return alive && slide->isVisible(); }, frames, missed);
    }
    report(state, frames, missed);
}
BENCHMARK(BM_SlideWithDirection)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_TextRoll(benchmark::State& state)
{
    Page page;
    auto* count = new QLabel(QStringLiteral("9 picked"), &page.window);
    count->setAlignment(Qt::AlignRight);
    page.layout->addWidget(count);
    page.addSections();
    page.window.show();
    page.paint();
    int frames = 0, missed = 0;
    int picked = 9;
    for (auto _ : state) {
        ++picked;
        SnapshotTransition* roll = SnapshotTransition::rollText(
            count, [&] { count->setText(QStringLiteral("%1 picked").arg(picked)); }, Qt::white);
        QPointer<SnapshotTransition> alive(roll);
        playFrames(
            state, page, [&](int ms) { roll->animation()->setCurrentTime(ms); },
            [&] { return alive && roll->isVisible(); }, frames, missed);
    }
    report(state, frames, missed);
}
BENCHMARK(BM_TextRoll)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A button-sized widget painted at the spring's scale each frame.
class Springy final : public QWidget
{
public:
    Springy()
        : scale(this, 1.0)
    {
        setFixedSize(56, 56);
        connect(&scale, &MotionValue::valueChanged, this, [this] { update(); });
    }
    MotionValue scale;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(rect().center());
        painter.scale(scale.value(), scale.value());
        painter.setBrush(Qt::red);
        painter.drawEllipse(QPointF(0, 0), 20, 20);
    }
};

void BM_SpringScale(benchmark::State& state)
{
    Page page;
    auto* button = new Springy;
    page.layout->addWidget(button);
    page.addSections();
    page.window.show();
    page.paint();
    int frames = 0, missed = 0;
    bool up = true;
    for (auto _ : state) {
        button->scale.springTo(up ? 1.12 : 1.0, { 0.3, 0.55 });
        up = !up;
        playFrames(
            state, page, [&](int ms) { button->scale.animation()->setCurrentTime(ms); },
            [&] { return button->scale.isRunning(); }, frames, missed);
    }
    report(state, frames, missed);
}
BENCHMARK(BM_SpringScale)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A slot swapping a short view for a tall one: the fade-and-rise and the sections below sliding along,
// the page laid out again every frame.
void BM_SlotHeightSlidesBelow(benchmark::State& state)
{
    Page page;
    auto* slot = new MotionSlot(&page.window);
    page.layout->addWidget(slot);
    page.addSections();
    slot->setView(textBlock(2), 0, Qt::white);
    page.window.show();
    page.paint();
    int frames = 0, missed = 0;
    int key = 0;
    for (auto _ : state) {
        ++key;
        slot->setView(textBlock(key % 2 ? 6 : 2), key, Qt::white);
        SnapshotTransition* rise = SnapshotTransition::runningOn(slot->view());
        playFrames(
            state, page,
            [&](int ms) {
                slot->heightMotion().animation()->setCurrentTime(ms);
                if (rise)
                    rise->animation()->setCurrentTime(ms);
            },
            [&] { return slot->heightMotion().isRunning(); }, frames, missed);
    }
    report(state, frames, missed);
}
BENCHMARK(BM_SlotHeightSlidesBelow)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A header turning between a column and a row, as the first-run pages do: the picture glides from its
// old place to its new one on the step's spring, the texts beside it laid out anew every frame.
void BM_PlaceGlide(benchmark::State& state)
{
    Page page;
    auto* header = new QWidget(&page.window);
    auto* row = new QBoxLayout(QBoxLayout::TopToBottom, header);
    auto* picture = new QWidget(header);
    picture->setFixedSize(84, 84);
    row->addWidget(picture, 0, Qt::AlignCenter);
    row->addWidget(textBlock(2, header), 1);
    page.layout->addWidget(header);
    page.addSections();
    page.window.show();
    page.paint();
    PlaceMotion glide(picture, UnderReducedMotion::play);
    int frames = 0, missed = 0;
    for (auto _ : state) {
        glide.hold();
        row->setDirection(
            row->direction() == QBoxLayout::TopToBottom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        page.window.layout()->activate();
        row->activate();
        glide.glide(Spring { 0.55, 0.86 });
        playFrames(
            state, page, [&](int ms) { glide.remaining().animation()->setCurrentTime(ms); },
            [&] { return glide.remaining().isRunning(); }, frames, missed);
    }
    report(state, frames, missed);
}
BENCHMARK(BM_PlaceGlide)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarnwick
