#pragma once

namespace tarnwick {

// How the onboarding's mascot stands at one moment.
struct OnboardingMascotPose
{
    double lift = 1;
    double squash = 1;
    double tilt = 0; // degrees, clockwise
    bool operator==(const OnboardingMascotPose&) const = default;
};

// The mascot's movements on the onboarding screen, as pure functions of time (in seconds on any one
// clock). On a step change it squashes and leans away from the way the user goes, then springs back
// upright; on the closing page it then sits down (drops its lift) with a bounce, and it stands up again
// when the user goes back from there. On the first and last pages it also floats up and down.
class OnboardingMascotMotion
{
public:
    static constexpr double leanDegrees = 7;
    static constexpr double floatPoints = 5;
    // By then every spring has come to rest.
    static constexpr double settleSeconds = 2.0;

    // A step change at `at`, starting from wherever the mascot stands then.
    void stepChanged(double at, bool forward, bool toClosingPage, bool fromClosingPage);
    // Reduced motion: the mascot only sits on the closing page and stands elsewhere, at once.
    void jumpTo(bool closingPage);

    OnboardingMascotPose poseAt(double at) const;
    bool isSettledAt(double at) const;
    // The float of the first and last pages: up and down by 5 points about every 3.5 s.
    static double floatOffset(double at);

private:
    OnboardingMascotPose m_from;
    OnboardingMascotPose m_rest;
    double m_start = 0;
    double m_kick = 0;
    bool m_moving = false;
    bool m_sitsDown = false;
    bool m_standsUp = false;
};

} // namespace tarnwick
