/*
 * Computes each frame of the farewell from t alone, so frames may be drawn in any order or
 * skipped. The small functions give the backdrop's opacity and the mascot's motion; paint()
 * combines them, back to front, into backdrop, rays, ring, flash, confetti, mascot and caption.
 * Motion after the release runs on tau, the seconds since releaseAt, and is at rest until tau
 * passes 0.
 */
#include "TarnwickApp/Screens/Panels/UnlockScene.h"

#include "TarnwickApp/Screens/Panels/CaptionBlock.h"
#include "TarnwickApp/Screens/Panels/Motion.h"
#include "TarnwickApp/Screens/Panels/MotionPalette.h"
#include "TarnwickDesign/Components/PobbiRig.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

namespace {

constexpr double kUnlockPi = std::numbers::pi;
using motion::clamp01;
using motion::progress;

// Replaces the colour's own alpha; the clamp keeps it in the range setAlphaF() accepts.
QColor unlockFaded(QColor colour, double alpha)
{
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

} // namespace

// Eases in over the first 0.25 s, already 0.75 at 0.125 s, then multiplies by a squared fade-out,
// where a progress of 0.5 leaves 0.25.
double UnlockScene::backdropOpacity(double t)
{
    const double in = clamp01(4 * t);
    return (1 - (1 - in) * (1 - in)) * std::pow(1 - progress(t, 1.55, 2.1), 2);
}

// A damped swing from 0 that settles at 1: about 0.23 s after the release it overshoots to roughly
// 1.29.
double UnlockScene::lift(double t)
{
    const double tau = t - releaseAt;
    return tau > 0 ? std::max(0.0, 1 - std::cos(2 * kUnlockPi * 2.2 * tau) * std::exp(-5.5 * tau)) : 0;
}

double UnlockScene::squash(double t)
{
    const double tau = t - releaseAt;
    return tau > 0 ? 1 + 0.08 * std::exp(-7 * tau) * std::sin(2 * kUnlockPi * 3 * tau) : 1;
}

// Starts 0.1 s after the release; the sine is 0 there, so the tilt begins without a jump.
double UnlockScene::tilt(double t)
{
    const double tau = t - releaseAt;
    return tau > 0.1 ? 6 * std::exp(-4 * (tau - 0.1)) * std::sin(2 * kUnlockPi * 1.6 * (tau - 0.1)) : 0;
}

// Pixels upwards, since paint() subtracts it from y: about 8.7 at 0.21 s after the release, then a
// smaller dip below rest.
double UnlockScene::hop(double t)
{
    const double tau = t - releaseAt;
    return tau > 0 ? 18 * std::exp(-3.5 * tau) * std::sin(2 * kUnlockPi * 1.2 * tau) : 0;
}

void UnlockScene::paint(QPainter& painter, const UnlockInfo& info, double t, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    const double m = std::min(w, h);
    const QPointF focal(0.5 * w, 0.44 * h);
    const double tau = t - releaseAt;
    const double b = backdropOpacity(t);
    const double exit = std::pow(progress(t, 1.6, 2.1), 3);
    // The pop lasts 0.32 s, so it finishes just as the release begins.
    const double pop = motion::overshoot(clamp01(t / 0.32), 1.8);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (b > 0) {
        const double outer = 0.7 * std::max(w, h);
        QRadialGradient backdrop(focal, outer);
        backdrop.setColorAt(0, unlockFaded(MotionPalette::cardTop(), 0.55 * b));
        backdrop.setColorAt(
            std::clamp(0.08 * m / outer, 0.0, 1.0), unlockFaded(MotionPalette::cardTop(), 0.55 * b));
        backdrop.setColorAt(1, unlockFaded(MotionPalette::navy(), 0.78 * b));
        painter.fillRect(QRectF(0, 0, w, h), backdrop);
    }
    // At the end everything but the backdrop would be fully transparent. The early return still
    // has to undo the save() above.
    if (exit >= 1) {
        painter.restore();
        return;
    }

    // Applies to all that follows, but not to the backdrop, which fades by its own opacity. The
    // translate pair makes the 8% growth spread from the centre of the view.
    painter.setOpacity(1 - exit);
    painter.translate(QPointF(w / 2, h / 2));
    painter.scale(1 + 0.08 * exit, 1 + 0.08 * exit);
    painter.translate(-QPointF(w / 2, h / 2));

    if (tau > 0) {
        const double open = 1 - std::pow(1 - clamp01(tau / 0.6), 3);
        const double side = 1.4 * m * open;
        motion::paintLightRays(painter, QRectF(focal - QPointF(side / 2, side / 2), QSizeF(side, side)), t,
            16, MotionPalette::butter(), 0.15, 14);
    }
    motion::paintShockwaveRing(painter, focal, tau / 0.8, 0.5 * m, MotionPalette::butter(), 8);
    motion::paintImpactFlash(painter, focal, tau, 0.3 * m, MotionPalette::butter());
    if (info.confetti)
        motion::paintConfettiBurst(
            painter, size, tau, 90, 5, QPointF(0.5, 0.4), 0.75 * m, motion::defaultConfettiColours(), 1.9);

    const double s = 0.3 * m;
    painter.save();
    // The origin moves to the mascot's centre before scaling, so it pops outwards from there and
    // not from a corner.
    painter.translate(focal.x(), focal.y() - hop(t));
    painter.scale(pop, pop);
    PobbiRig { s, lift(t), squash(t), tilt(t) }.paint(painter, QPointF(-s / 2, -s / 2));
    painter.restore();

    CaptionBlock caption { info.kicker, info.title, info.line, tau, tau - 0.05, MotionPalette::butter(), 38,
        16, 0.12, 0.8, 12, 0.22 };
    // The mascot's half height is 0.15 * m, so the caption sits 78 px below its resting lower
    // edge. At 1920 × 1080 that is 475.2 + 162 + 78 = 715.2.
    caption.paint(painter, QPointF(focal.x(), focal.y() + 0.15 * m + 78), std::min(0.8 * w, 760.0));
    painter.restore();
}

} // namespace tarnwick
