/*
 * Works out the mascot's pose from the time alone, with no per-frame state. stepChanged and jumpTo
 * store a start pose, a rest pose and flags, and poseAt derives a moment's pose from them: a short
 * squash and lean, a spring back upright and, where flagged, a sit-down or stand-up. Times passed
 * in must come from one clock, since they are measured against the stored start.
 */
#include "TarnwickApp/Screens/Onboarding/OnboardingMascotMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {
namespace {

constexpr double kSquashTime = 0.12;
// The sit-down runs from 0.50 to 0.64 s after the step change, once the lean has nearly died out.
constexpr double kSitDownAt = kSquashTime + 0.38;
constexpr double kSitDownTime = 0.14;
constexpr double kLeanSquash = 0.9;
constexpr double kSitSquash = 0.86;

double mascotEaseOut(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return 1 - (1 - x) * (1 - x);
}

double mascotEaseIn(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x;
}

// The share of the distance a spring released at rest has still to go after `t` seconds: 1 at the
// start, then swinging about 0 and dying away. `response` is the undamped period, `damping` the
// fraction of critical damping (below 1).
double mascotSpringLeft(double t, double response, double damping)
{
    if (t <= 0)
        return 1;
    // With response 0.4 and damping 0.45 the first swing passes the target by about 21 % after
    // 0.22 s. A damping of 1 would make `swing` zero, and the last line divides by it.
    const double omega = 2 * std::numbers::pi / response;
    const double decay = damping * omega;
    const double swing = omega * std::sqrt(1 - damping * damping);
    return std::exp(-decay * t) * (std::cos(swing * t) + decay / swing * std::sin(swing * t));
}

double mascotBetween(double from, double to, double share)
{
    return from + (to - from) * share;
}

} // namespace

void OnboardingMascotMotion::stepChanged(double at, bool forward, bool toClosingPage, bool fromClosingPage)
{
    // Sampled before the other fields change, as poseAt reads them; a change in mid-movement then
    // carries on without a jump.
    m_from = poseAt(at);
    m_start = at;
    m_kick = forward ? -leanDegrees : leanDegrees;
    m_moving = true;
    m_sitsDown = toClosingPage;
    // A lift below 1 also catches a sit-down that was interrupted partway.
    m_standsUp = !toClosingPage && (fromClosingPage || m_from.lift < 1);
    m_rest = { toClosingPage ? 0.0 : (m_standsUp ? 1.0 : m_from.lift), 1, 0 };
}

void OnboardingMascotMotion::jumpTo(bool closingPage)
{
    // Squash and lean stay as they were; only the lift changes.
    const OnboardingMascotPose now = m_moving ? m_rest : m_from;
    m_moving = false;
    m_from = { closingPage ? 0.0 : 1.0, now.squash, now.tilt };
    m_rest = m_from;
}

bool OnboardingMascotMotion::isSettledAt(double at) const
{
    return !m_moving || at - m_start >= settleSeconds;
}

OnboardingMascotPose OnboardingMascotMotion::poseAt(double at) const
{
    // m_moving stays set after the time is up, so the rest pose is returned exactly, without the
    // spring's remainder.
    if (isSettledAt(at))
        return m_moving ? m_rest : m_from;
    const double u = std::max(0.0, at - m_start);
    OnboardingMascotPose pose = m_from;
    if (u < kSquashTime) {
        const double share = mascotEaseOut(u / kSquashTime);
        pose.squash = mascotBetween(m_from.squash, kLeanSquash, share);
        pose.tilt = mascotBetween(m_from.tilt, m_kick, share);
        return pose;
    }
    const double back = mascotSpringLeft(u - kSquashTime, 0.4, 0.45);
    pose.squash = mascotBetween(1, kLeanSquash, back);
    pose.tilt = m_kick * back;
    if (m_standsUp)
        pose.lift = mascotBetween(1, m_from.lift, mascotSpringLeft(u - kSquashTime, 0.4, 0.6));
    if (m_sitsDown && u >= kSitDownAt) {
        // The squash the spring has reached at 0.50 s, about 0.999, so the sit-down takes over
        // without a jump.
        const double fromSquash
            = mascotBetween(1, kLeanSquash, mascotSpringLeft(kSitDownAt - kSquashTime, 0.4, 0.45));
        if (u < kSitDownAt + kSitDownTime) {
            const double share = mascotEaseIn((u - kSitDownAt) / kSitDownTime);
            pose.lift = mascotBetween(m_from.lift, 0, share);
            pose.squash = mascotBetween(fromSquash, kSitSquash, share);
        } else {
            pose.lift = 0;
            pose.squash
                = mascotBetween(1, kSitSquash, mascotSpringLeft(u - kSitDownAt - kSitDownTime, 0.35, 0.45));
        }
    }
    return pose;
}

double OnboardingMascotMotion::floatOffset(double at)
{
    return std::sin(1.8 * at) * floatPoints;
}

} // namespace tarnwick
