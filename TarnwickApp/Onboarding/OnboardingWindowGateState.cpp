/*
 * Joins two sources into one gate: the first authentication state comes from another gate and the
 * finished flag from the onboarding model. Both getters read their source on the spot, and the
 * constructor wires the matching change signals through, so the two referenced objects must
 * outlive the getters' use.
 */
#include "TarnwickApp/Onboarding/OnboardingWindowGateState.h"

#include "TarnwickApp/Onboarding/OnboardingViewModel.h"

namespace tarnwick {

OnboardingWindowGateState::OnboardingWindowGateState(
    WindowGateState& auth, OnboardingViewModel& onboarding, QObject* parent)
    : WindowGateState(parent)
    , m_auth(auth)
    , m_onboarding(onboarding)
{
    connect(&m_auth, &WindowGateState::hasResolvedInitialAuthStateChanged, this,
        &WindowGateState::hasResolvedInitialAuthStateChanged);
    // stateChanged also fires for changes that leave isFinished alone, so the lambda keeps the
    // last value it saw, starting from the current one, and emits only on a flip.
    connect(&m_onboarding, &OnboardingViewModel::stateChanged, this,
        [this, finished = m_onboarding.state().isFinished](const OnboardingViewModel::State& state) mutable {
            if (state.isFinished == finished)
                return;
            finished = state.isFinished;
            Q_EMIT isOnboardingFinishedChanged(finished);
        });
}

bool OnboardingWindowGateState::hasResolvedInitialAuthState() const
{
    return m_auth.hasResolvedInitialAuthState();
}

bool OnboardingWindowGateState::isOnboardingFinished() const
{
    return m_onboarding.state().isFinished;
}

} // namespace tarnwick
