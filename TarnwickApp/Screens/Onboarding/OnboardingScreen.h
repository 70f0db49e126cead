#pragma once

#include "TarnwickApp/Onboarding/OnboardingViewModelFactory.h"

#include <QObject>

class QWidget;

namespace tarnwick {

class AuthService;
class Clock;
class InstalledApps;
class TimerFactory;
class ViewManager;

// The first run as the main window shows it: its models, built once by the feature's factory and kept
// for the life of the program (a closed window loses no step), the window's gate over them, and the
// screen, built when the gate asks for it.
class OnboardingScreen final : public QObject
{
    Q_OBJECT
public:
    // What the screen's view is given beside its models.
    struct ViewServices
    {
        AuthService& auth;
        InstalledApps& installedApps;
        const Clock& clock;
        ViewManager& viewManager;
        bool accountsAvailable = true;
        // The mascot's frame timers; none: Qt's.
        TimerFactory* frameTimers = nullptr;
    };

    OnboardingScreen(const OnboardingViewModelFactory& models, ViewServices view, WindowGateState& authGate,
        QObject* parent = nullptr);
    ~OnboardingScreen() override;

    WindowGateState& gate() const;
    OnboardingViewModel& model() const { return *m_models.model; }
    QWidget* makeView(QWidget* parent) const;

private:
    ViewServices m_view;
    OnboardingModels m_models;
};

} // namespace tarnwick
