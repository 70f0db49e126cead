/*
 * Builds the onboarding's models from shared services and connects them. The two pickers come
 * first, since the view model refers to both, and the window gate comes last, since it is built on
 * the view model. The file also supplies the log function for failed group saves and a lookup of
 * an installed application by its id.
 */
#include "TarnwickApp/Onboarding/OnboardingViewModelFactory.h"

#include "Platform/InstalledApps/DesktopApplications.h"
#include "TarnwickApp/AppLog.h"
#include "TarnwickCore/AppIdentity.h"

#include <QLocale>

namespace tarnwick {
namespace {

// Rethrowing is how the type behind an exception_ptr is recovered. The second handler takes
// whatever does not derive from std::exception, so nothing escapes into the picker's own catch
// block.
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

OnboardingViewModelFactory::OnboardingViewModelFactory(Services services)
    : m_services(std::move(services))
{ }

OnboardingModels OnboardingViewModelFactory::makeOnboardingModels(WindowGateState& authGate) const
{
    const auto pickerServices = [this] {
        return OnboardingGroupPicker::Services { m_services.groups, m_services.clock,
            m_services.findInstalled, m_services.installedApps, &logPickerError };
    };
    OnboardingModels models;
    models.distractions = std::make_unique<OnboardingGroupPicker>(
        OnboardingGroupPicker::Kind::distractions, pickerServices());
    models.exceptions
        = std::make_unique<OnboardingGroupPicker>(OnboardingGroupPicker::Kind::exceptions, pickerServices());
    models.openAtLogin = std::make_unique<OpenAtLoginModel>(m_services.loginItem);
    // The view model keeps references to the pickers. They stay valid when the models are
    // returned, because moving a unique_ptr leaves its object where it is.
    models.model = std::make_unique<OnboardingViewModel>(OnboardingViewModel::Services { m_services.auth,
        m_services.analytics, m_services.viewManager, m_services.settings, m_services.clock,
        *models.distractions, *models.exceptions, m_services.notificationServerAvailable });
    models.gate = std::make_unique<OnboardingWindowGateState>(authGate, *models.model);
    return models;
}

std::optional<GroupApp> findInstalledDesktopApplication(const QString& id)
{
    // Put together on each call, so the names follow the default locale of that moment.
    const platform::DesktopApplicationScan scan { platform::applicationFolders(), QLocale().name(),
        appIdentifier() };
    const auto application = platform::findDesktopApplication(id, scan);
    if (!application)
        return std::nullopt;
    return GroupApp { application->id, application->name };
}

} // namespace tarnwick
