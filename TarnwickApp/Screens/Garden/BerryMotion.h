#pragma once

#include "TarnwickCore/Clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace tarnwick {

// A spring given as the time it takes to swing (response, seconds) and how much it is held back
// (damping fraction, 1 = no overshoot).
struct BerrySpring
{
    double response = 0.6;
    double damping = 0.85;

    // How far from the start toward the end it has come after `seconds`: 0 at the start, 1 once at rest
    // (a little past 1 on the way while the damping is below 1).
    double progress(double seconds) const;
    // When it counts as at rest: within a thousandth of the end from then on.
    double settleSeconds() const;
};

// The one frame source of the Berries page: every piece that moves (glowing berries, moving visitors,
// springing bars, rolling totals, the growth banner) repaints from its frames and reads the time from
// the page's clock. One timer runs, only while the page is on screen, motion is not reduced and some
// piece moves; at the pace of the quickest piece (24 frames a second for the still-running
// pictures, more while a spring or slide plays).
class BerryMotion final : public QObject
{
    Q_OBJECT

public:
    static constexpr int timelineIntervalMs = 42; // 24 frames a second
    static constexpr int transitionIntervalMs = 16;

    BerryMotion(const Clock& clock, TimerFactory& timers, QObject* parent = nullptr);
    ~BerryMotion() override;

    QDateTime now() const { return m_clock.now(); }
    // The painters' time for a picture that runs on: seconds since the painters' reference date, or 0
    // (their still frame) while nothing may move.
    double timelineSeconds() const;
    // Whether pieces may move: the page is on screen and motion is not reduced. A piece that may not
    // paints its resting look.
    bool moves() const;
    void setOnScreen(bool onScreen);
    bool onScreen() const { return m_onScreen; }

    // `widget` repaints once per frame (at most every `intervalMs`). `step`, when given, runs on every
    // frame before the repaint, may move things, and answers whether the widget still moves; once it
    // answers no, the widget repaints a last time and is let go. Without a step it moves until removed
    // or destroyed. Adding a widget again replaces its entry. When motion stops being allowed, every
    // widget with a step is let go: `finish` (when given) puts it at its end, and it repaints there.
    void add(QWidget* widget, int intervalMs, std::function<bool(const QDateTime&)> step = {},
        std::function<void()> finish = {});
    void remove(QWidget* widget);
    bool contains(const QWidget* widget) const;

    bool running() const { return m_timer->isActive(); }
    int interval() const { return m_interval; }

Q_SIGNALS:
    // Pieces may now move, or must rest.
    void movesChanged(bool moves);

private:
    struct Mover
    {
        QPointer<QWidget> widget;
        const QObject* key = nullptr; // the widget, still comparable while it is being destroyed
        int intervalMs = timelineIntervalMs;
        std::function<bool(const QDateTime&)> step;
        std::function<void()> finish;
        QDateTime lastFrame;
    };

    void frame();
    void moverDestroyed(QObject* gone);
    void allowanceChanged();
    void updateTimer();

    const Clock& m_clock;
    std::unique_ptr<RepeatingTimer> m_timer;
    std::vector<Mover> m_movers;
    bool m_onScreen = false;
    bool m_moves = false;
    int m_interval = 0;
};

} // namespace tarnwick
