#include "TarnwickApp/Screens/Onboarding/OnboardingScreen.h"

#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/Onboarding/OnboardingViewModel.h"
#include "TarnwickApp/Onboarding/OnboardingWindowGateState.h"
#include "TarnwickApp/Onboarding/OpenAtLoginModel.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingView.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {
namespace {

void logPickerError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "The onboarding could not save a group:" << e.what();
    } catch (...) {
        qCWarning(lcApp) << "The onboarding could not save a group";
    }
}

} // namespace

OnboardingScreen::OnboardingScreen(Services services, WindowGateState& authGate, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    const auto pickerServices = [this] {
        return OnboardingGroupPicker::Services { m_services.groups, m_services.clock,
            m_services.findInstalled, m_services.installedApps, &logPickerError };
    };
    m_distractions = std::make_unique<OnboardingGroupPicker>(
        OnboardingGroupPicker::Kind::distractions, pickerServices());
    m_exceptions
        = std::make_unique<OnboardingGroupPicker>(OnboardingGroupPicker::Kind::exceptions, pickerServices());
    m_openAtLogin = std::make_unique<OpenAtLoginModel>(m_services.loginItem);
    m_model = std::make_unique<OnboardingViewModel>(OnboardingViewModel::Services { m_services.auth,
        m_services.analytics, m_services.viewManager, m_services.settings, m_services.clock, *m_distractions,
        *m_exceptions, m_services.notificationServerAvailable });
    m_gate = std::make_unique<OnboardingWindowGateState>(authGate, *m_model);
}

OnboardingScreen::~OnboardingScreen() = default;

WindowGateState& OnboardingScreen::gate() const
{
    return *m_gate;
}

QWidget* OnboardingScreen::makeView(QWidget* parent) const
{
    if (m_model->state().isFinished)
        return nullptr;
    ViewManager& viewManager = m_services.viewManager;
    return new OnboardingView(
        { *m_model, *m_distractions, *m_exceptions, *m_openAtLogin, m_services.auth, m_services.installedApps,
            [&viewManager] { viewManager.present(SessionsPopups::startSession(), true); },
            m_services.accountsAvailable, &m_services.clock, {}, m_services.frameTimers },
        parent);
}

} // namespace tarnwick
