#pragma once

#include "TarnwickApp/Onboarding/OnboardingGroupPicker.h"

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace tarnwick {

namespace platform {
class LoginItem;
}

class AnalyticsHub;
class AuthService;
class Settings;
class TimerFactory;
class ViewManager;

class OnboardingViewModel;
class OnboardingWindowGateState;
class OpenAtLoginModel;
class WindowGateState;

// The first run as the main window shows it: its models, built once over the program's services and
// kept for the life of the program (a closed window loses no step), the window's gate over them, and
// the screen, built when the gate asks for it.
class OnboardingScreen final : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        AppGroupService& groups;
        const Clock& clock;
        InstalledApps& installedApps;
        std::function<std::optional<GroupApp>(const QString& id)> findInstalled;
        platform::LoginItem& loginItem;
        AuthService& auth;
        AnalyticsHub& analytics;
        Settings& settings;
        ViewManager& viewManager;
        std::function<bool()> notificationServerAvailable;
        bool accountsAvailable = true;
        // The mascot's frame timers; none: Qt's.
        TimerFactory* frameTimers = nullptr;
    };

    OnboardingScreen(Services services, WindowGateState& authGate, QObject* parent = nullptr);
    ~OnboardingScreen() override;

    WindowGateState& gate() const;
    OnboardingViewModel& model() const { return *m_model; }
    QWidget* makeView(QWidget* parent) const;

private:
    Services m_services;
    std::unique_ptr<OnboardingGroupPicker> m_distractions;
    std::unique_ptr<OnboardingGroupPicker> m_exceptions;
    std::unique_ptr<OpenAtLoginModel> m_openAtLogin;
    std::unique_ptr<OnboardingViewModel> m_model;
    std::unique_ptr<OnboardingWindowGateState> m_gate;
};

} // namespace tarnwick
