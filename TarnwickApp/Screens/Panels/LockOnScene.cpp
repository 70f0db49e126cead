/*
 * Paints a frame of a scene in which up to ten icons spiral into a point, a ring closes around it,
 * and the whole group with its mascot and caption shrinks into menuTarget. Nothing is kept between
 * frames: each value follows from t in seconds, so frames can be drawn in any order. The small
 * timing methods supply the values and paint layers them back to front. What follows the impact
 * runs on tau, the time since snapAt, which is negative before it.
 */
#include "TarnwickApp/Screens/Panels/LockOnScene.h"

#include "TarnwickApp/Screens/Panels/CaptionBlock.h"
#include "TarnwickApp/Screens/Panels/Motion.h"
#include "TarnwickApp/Screens/Panels/MotionPalette.h"
#include "TarnwickDesign/Components/PobbiRig.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

namespace {

constexpr double kLockOnPi = std::numbers::pi;
using motion::clamp01;
using motion::overshoot;
using motion::progress;

// Replaces the colour's alpha rather than scaling it. The clamp lets callers pass values that
// overshoot the range QColor accepts.
QColor lockOnFaded(QColor colour, double alpha)
{
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

double easeOut2(double x)
{
    return 1 - (1 - x) * (1 - x);
}

double easeOut3(double x)
{
    return 1 - std::pow(1 - x, 3);
}

} // namespace

double LockOnScene::backdropOpacity(double t)
{
    // Comes in over the first 0.3 s and goes out between 2.4 and 3.0 s; the square makes it fall
    // fast at first, so at 2.7 s a quarter is left.
    return easeOut2(progress(t, 0, 0.3)) * std::pow(1 - progress(t, 2.4, 3.0), 2);
}

// Rises from 1 to 1.35 by 1.11 s, then drops to 0 by 1.2 s. Both branches give 1.35 at 1.11 s, so
// a change to the 0.35 must be made in the second branch too, or the mascot jumps.
double LockOnScene::lift(double t)
{
    if (t < 1.11)
        return 1 + 0.35 * easeOut2(progress(t, 0.9, 1.11));
    return 1.35 * (1 - std::pow(progress(t, 1.11, 1.2), 3));
}

double LockOnScene::squash(double t)
{
    const double tau = t - snapAt;
    // A damped spring: 0.86 just after the snap, about 1.04 half a swing later (0.19 s), then
    // settling at 1.
    if (tau > 0)
        return 1 - 0.14 * std::exp(-7 * tau) * std::cos(2 * kLockOnPi * 2.6 * tau);
    return 1.08 - 0.08 * progress(t, 0.45, 0.65);
}

QPointF LockOnScene::iconPosition(int i, int n, double t, QSizeF size, double* eased)
{
    const double m = std::min(size.width(), size.height());
    const double r = 0.34 * m;
    const QPointF lockPoint(0.5 * size.width(), 0.44 * size.height() + 0.12 * r);
    // Icons leave 0.055 s apart and fly for 0.62 s: the first arrives at 0.92 s, a tenth at 1.415
    // s. The cubic q starts slowly and speeds up into the point.
    const double launch = 0.3 + 0.055 * i;
    const double p = clamp01((t - launch) / 0.62);
    const double q = p * p * p;
    if (eased)
        *eased = q;
    // Keeps the division below defined when there are no icons.
    const double spread = n < 2 ? 1 : n;
    // Starting angles are spread evenly around the circle, and each icon turns a further 1.5
    // radians as its distance shrinks from 0.62 m to nothing.
    const double theta = 1.5 * q + 2 * kLockOnPi * i / spread - kLockOnPi / 2 + 0.4;
    return lockPoint + 0.62 * m * (1 - q) * QPointF(std::cos(theta), std::sin(theta));
}

void LockOnScene::paint(QPainter& painter, const LockOnInfo& info, double t, QSizeF size, QPointF menuTarget)
{
    const double w = size.width();
    const double h = size.height();
    const double m = std::min(w, h);
    const double r = 0.34 * m;
    const QPointF focal(0.5 * w, 0.44 * h);
    const QPointF lockPoint(0.5 * w, 0.44 * h + 0.12 * r);
    const double tau = t - snapAt;
    const QColor accent = info.isStrict ? MotionPalette::butter() : MotionPalette::sky();
    const QColor sparkAccent = info.isStrict ? MotionPalette::amber() : MotionPalette::sky();
    const int n = int(std::min<qsizetype>(info.icons.size(), 10));
    const double a = backdropOpacity(t);
    const double flyAway = std::pow(progress(t, 2.4, 2.95), 3);
    const double entrance = overshoot(progress(t, 0.05, 0.55), 1.5);
    double pulse = 0;
    for (int i = 0; i < n; ++i) {
        // Each landed icon adds a bump of 4.5% to the mascot's size that halves about every 0.05
        // s, so landings close together add up.
        if (landingTime(i) < t)
            pulse += 0.045 * std::exp(-14 * (t - landingTime(i)));
    }
    const double shakeX = tau > 0 ? 18 * std::exp(-9 * tau) * std::sin(2 * kLockOnPi * 11 * tau) : 0;
    // The vertical shake starts 0.03 s before the horizontal one and has its own frequency. Both
    // begin at a sine of zero, so the picture doesn't jump.
    const double phi = tau + 0.03;
    const double shakeY = phi > 0 ? 10 * std::exp(-9 * phi) * std::sin(2 * kLockOnPi * 13 * phi) : 0;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(shakeX, shakeY);

    // Backdrop.
    if (a > 0) {
        QRadialGradient backdrop(QPointF(0.5 * w, 0.44 * h), 0.75 * std::max(w, h));
        const double inner = 0.1 * m / (0.75 * std::max(w, h));
        backdrop.setColorAt(0, lockOnFaded(MotionPalette::navy(), 0.42 * a));
        backdrop.setColorAt(std::clamp(inner, 0.0, 1.0), lockOnFaded(MotionPalette::navy(), 0.42 * a));
        backdrop.setColorAt(1, lockOnFaded(MotionPalette::navy(), 0.86 * a));
        // Reaches 40 past each edge, more than the shake's 18 and 10, so no bare strip shows at
        // the sides.
        painter.fillRect(QRectF(-40, -40, w + 80, h + 80), backdrop);
    }

    // Hex field.
    if (a > 0) {
        QList<motion::Ripple> ripples;
        if (tau > 0)
            ripples = { { lockPoint, tau }, { lockPoint, tau - 0.12 } };
        painter.save();
        painter.setOpacity(a);
        motion::paintHexField(painter, size, 26, 0.035 * (1 - flyAway), accent, ripples, 1.25 * m, 60);
        painter.restore();
    }

    // The group flies to the tray item and fades.
    const double groupOpacity = 1 - std::pow(progress(t, 2.8, 3.0), 2);
    // From 3.0 s the group is gone. Only the outer save is open here, hence the single restore.
    if (groupOpacity <= 0) {
        painter.restore();
        return;
    }
    painter.save();
    painter.setOpacity(groupOpacity);
    // With the scaling about focal below, this puts focal exactly on menuTarget when flyAway
    // reaches 1, with the group at 6% of its size.
    painter.translate(flyAway * (menuTarget - focal));
    painter.translate(focal);
    painter.scale(1 - 0.94 * flyAway, 1 - 0.94 * flyAway);
    painter.translate(-focal);

    // Icon flights with their ghosts.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double ratio = painter.device()->devicePixelRatioF();
    for (int i = 0; i < n; ++i) {
        double q = 0;
        const QPointF position = iconPosition(i, n, t, size, &q);
        const double launch = 0.3 + 0.055 * i;
        const double appear = overshoot(clamp01((t - (launch - 0.12)) / 0.22), 2);
        // Each icon is asked for its picture on every frame, and QIcon hands out pixmaps, which
        // belong to the GUI thread, so paint has to run there.
        const QImage image = info.icons.at(i).pixmap(QSize(60, 60), ratio).toImage();
        if (q > 0.05 && q < 1) {
            for (int k = 1; k <= 3; ++k) {
                const double pk = clamp01((t - (launch - 0.035 * k)) / 0.62);
                const double qk = pk * pk * pk;
                const double spread = n < 2 ? 1 : n;
                // The same path as in iconPosition; its constants have to change in both places,
                // or the ghosts leave the icon's track.
                const double theta = 1.5 * qk + 2 * kLockOnPi * i / spread - kLockOnPi / 2 + 0.4;
                const QPointF ghost
                    = lockPoint + 0.62 * m * (1 - qk) * QPointF(std::cos(theta), std::sin(theta));
                const double s = 1 - 0.8 * qk;
                painter.save();
                // setOpacity replaces the painter's value, so the current one is multiplied in to
                // keep the group's fade. The ghosts get 0.16, 0.08 and about 0.05 of it.
                painter.setOpacity(painter.opacity() * 0.16 / k);
                painter.drawImage(QRectF(ghost.x() - 27 * s, ghost.y() - 27 * s, 54 * s, 54 * s), image);
                painter.restore();
            }
        }
        // Fades over the last 15% of q, so at 0.925 half is left. The cap at 1 is for appear,
        // which can overshoot.
        const double opacity = q < 1 ? (1 - clamp01((q - 0.85) / 0.15)) * std::min(appear, 1.0) : 0;
        if (opacity <= 0)
            continue;
        const double s = (1 - 0.82 * q) * appear;
        painter.save();
        painter.translate(position);
        painter.rotate(240 * q);
        painter.scale(s, s);
        painter.setOpacity(painter.opacity() * opacity);
        QPainterPath shadow;
        shadow.addRoundedRect(QRectF(-26, -26, 52, 52), 12, 12);
        motion::paintPanelShadow(painter, shadow, &ThemeShadows::panelTile);
        painter.drawImage(QRectF(-30, -30, 60, 60), image);
        painter.restore();
    }

    if (tau > 0) {
        // The lock ring closes around the point.
        const double trim = easeOut3(clamp01(tau / 0.55));
        const double ringOpacity = 1 - 0.55 * easeOut2(progress(t, 2.1, 2.6));
        const double rotation = -90 + 200 * easeOut3(clamp01(tau / 1.2));
        // Conical gradients run anticlockwise while the arc below is drawn clockwise from the same
        // angle. The stroke thus starts at the opaque stop and meets the transparent one only as
        // the ring closes.
        QConicalGradient sweep(lockPoint, -rotation);
        sweep.setColorAt(0, lockOnFaded(accent, 0));
        sweep.setColorAt(0.33, accent);
        sweep.setColorAt(0.66, MotionPalette::ink());
        sweep.setColorAt(1, accent);
        QPen pen(QBrush(sweep), 5);
        pen.setCapStyle(Qt::RoundCap);
        painter.save();
        painter.setOpacity(painter.opacity() * ringOpacity);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF ring(lockPoint - QPointF(0.75 * r, 0.75 * r), QSizeF(1.5 * r, 1.5 * r));
        // drawArc counts sixteenths of a degree, with negative spans clockwise. At tau 0.275 trim
        // is 0.875, a span of -5040, or 315 degrees.
        painter.drawArc(ring, int(-rotation * 16), int(-trim * 360 * 16));
        painter.restore();

        // The glow.
        QRadialGradient glow(lockPoint, 0.75 * r);
        const double glowIn = easeOut2(std::min(tau / 0.3, 1.0));
        glow.setColorAt(0, lockOnFaded(accent, 0.22 * glowIn));
        glow.setColorAt(1, lockOnFaded(accent, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(lockPoint, 0.75 * r, 0.75 * r);
    }
    // These four calls are made before the snap too, with negative times.
    motion::paintShockwaveRing(painter, lockPoint, tau / 0.75, 0.6 * m, MotionPalette::ink(), 12);
    motion::paintShockwaveRing(painter, lockPoint, (tau - 0.09) / 0.9, 0.75 * m, accent, 7);
    motion::paintImpactFlash(painter, lockPoint, tau, 1.1 * r, MotionPalette::ink());
    motion::paintSparkBurst(painter, QRectF(lockPoint - QPointF(1.5 * r, 1.5 * r), QSizeF(3 * r, 3 * r)),
        tau / 0.65, 26, 31, 1.25 * r, { MotionPalette::butter(), MotionPalette::ink(), sparkAccent }, 3.5);

    // The mascot's shadow and the mascot.
    const double shadowWidth = (0.6 * entrance + 0.4) * 0.62 * r;
    QRadialGradient shadow(QPointF(focal.x(), focal.y() + 0.48 * r), shadowWidth / 2);
    shadow.setColorAt(0, lockOnFaded(MotionPalette::colours().shade, std::clamp(0.35 * entrance, 0.0, 1.0)));
    shadow.setColorAt(1, lockOnFaded(MotionPalette::colours().shade, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.save();
    painter.translate(focal.x(), focal.y() + 0.48 * r);
    painter.scale(1, 0.08 * r / std::max(shadowWidth, 1.0));
    painter.drawEllipse(QPointF(), shadowWidth / 2 + 6, shadowWidth / 2 + 6);
    painter.restore();

    // The mascot starts 0.75 of the height above its place. When entrance overshoots 1 it sinks a
    // little below, then comes back.
    const QPointF mascotCentre(focal.x(), focal.y() - (1 - entrance) * 0.75 * h);
    painter.save();
    painter.translate(mascotCentre);
    painter.scale(1 + pulse, 1 + pulse);
    PobbiRig { r, lift(t), squash(t), 0 }.paint(painter, QPointF(-r / 2, -r / 2));
    painter.restore();

    CaptionBlock caption { info.kicker, info.title, info.line, t - 1.2, t - 1.28, accent, 40, 18, 0.18, 0.78,
        14, 0.3 };
    // The width is capped at 760: a scene 800 wide gives 640, one 1000 wide gives 760.
    caption.paint(painter, QPointF(focal.x(), focal.y() + 0.5 * r + 84), std::min(0.8 * w, 760.0));
    // Ends the group's flight and fade; the next restore undoes the shake.
    painter.restore();
    painter.restore();
}

} // namespace tarnwick
