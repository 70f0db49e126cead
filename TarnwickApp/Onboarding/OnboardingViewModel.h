#pragma once

#include "TarnwickApp/Home/NotificationAuthViewModel.h"
#include "TarnwickApp/Onboarding/OnboardingStep.h"

#include <QDateTime>
#include <QObject>
#include <functional>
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

// The first run: the step on screen, the way it was reached, and whether the onboarding is over. Only
// the completion flag, which the start-up work reads, is stored: a program closed half-way starts again
// at welcome, and each picker step then reads its group afresh. Main thread.
class OnboardingViewModel final : public QObject
{
    Q_OBJECT

public:
    struct State
    {
        OnboardingStep step = OnboardingStep::welcome;
        bool isMovingForward = true;
        bool isFinished = false;
        // The user's answer kept by the program, and whether a notification server answers now.
        NotificationPermission notifications = NotificationPermission::undetermined;
        bool notificationServer = true;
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
        // Whether a notification server answers on the session bus; none: one does.
        std::function<bool()> notificationServerAvailable = {};
    };

    explicit OnboardingViewModel(Services services, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    // The screen came on screen; the start is reported once per run, and never once finished.
    void trackStart();
    void advanceStep();
    void stepBack();
    void finishOnboarding();
    // "I already have an account": on to the account step, with the sign-in popup over it.
    void chooseSignIn();
    void openSignIn();
    // Reads the kept answer and asks whether a server answers; the step calls it each time it shows.
    void refreshNotificationStatus();
    // The desktop asks nothing: the user's press is the answer. Moves on.
    void requestNotificationPermission();
    // "Not right now": nothing is kept. Moves on.
    void skipNotifications();

Q_SIGNALS:
    void stateChanged(const tarnwick::OnboardingViewModel::State& state);

private:
    void moveTo(OnboardingStep step, bool forward);

    Services m_services;
    State m_state;
    std::optional<QDateTime> m_startedAt;
};

} // namespace tarnwick
