#pragma once

#include "Tarnwick_Mac/Screens/Shell/ScreenContext.h"

#include <QObject>
#include <memory>

class QWidget;

namespace tarnwick {

class OnboardingGroupPicker;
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
    OnboardingScreen(const ScreenContext& context, WindowGateState& authGate, QObject* parent = nullptr);
    ~OnboardingScreen() override;

    WindowGateState& gate() const;
    OnboardingViewModel& model() const { return *m_model; }
    QWidget* makeView(QWidget* parent) const;

private:
    ScreenContext m_context;
    std::unique_ptr<OnboardingGroupPicker> m_distractions;
    std::unique_ptr<OnboardingGroupPicker> m_exceptions;
    std::unique_ptr<OpenAtLoginModel> m_openAtLogin;
    std::unique_ptr<OnboardingViewModel> m_model;
    std::unique_ptr<OnboardingWindowGateState> m_gate;
};

} // namespace tarnwick
