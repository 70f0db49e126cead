#pragma once

#include "Tarnwick_Mac/Onboarding/OnboardingStep.h"

#include <QDateTime>
#include <QObject>
#include <optional>

namespace tarnwick {

class AnalyticsHub;
class AuthService;
class Clock;
class Settings;
class ViewManager;

// What a picker step hands over when the user moves on from it.
class OnboardingPicks
{
public:
    virtual ~OnboardingPicks() = default;
    // Writes the choices into their app group; reports its own failures.
    virtual void commitPicks() = 0;
    virtual bool hasPicks() const = 0;
};

// The first run: the step on screen, the way it was reached, and whether the onboarding is over. The
// step is stored as it changes, so a program closed half-way resumes where it was; finishing stores
// the completion flag the start-up work reads. Main thread.
class OnboardingViewModel final : public QObject
{
    Q_OBJECT

public:
    struct State
    {
        OnboardingStep step = OnboardingStep::welcome;
        bool isMovingForward = true;
        bool isFinished = false;
        bool operator==(const State&) const = default;
    };

    struct Services
    {
        AuthService& auth;
        AnalyticsHub& analytics;
        ViewManager& viewManager;
        Settings& settings;
        const Clock& clock;
        OnboardingPicks& distractions;
        OnboardingPicks& exceptions;
    };

    explicit OnboardingViewModel(Services services, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    // The screen came on screen; the start is reported once per run, and never once finished.
    void trackStart();
    void advanceStep();
    void stepBack();
    void finishOnboarding();

Q_SIGNALS:
    void stateChanged(const tarnwick::OnboardingViewModel::State& state);

private:
    void moveTo(OnboardingStep step, bool forward);

    Services m_services;
    State m_state;
    std::optional<QDateTime> m_startedAt;
};

} // namespace tarnwick
