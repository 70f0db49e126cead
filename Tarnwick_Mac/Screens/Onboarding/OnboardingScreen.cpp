/*
 * Owns the models behind the first run and builds its view on request. The constructor resolves
 * the services and creates the models in dependency order: two group pickers, the login model, the
 * view model over both pickers, then the gate over the view model. Views get references to these
 * models, so the screen must outlive the views it makes. The free functions above the class are
 * handed over as callbacks for finding applications, choosing files and logging failed saves.
 */
#include "Tarnwick_Mac/Screens/Onboarding/OnboardingScreen.h"

#include "Platform/Autostart/LoginItem.h"
#include "Platform/InstalledApps/DesktopApplications.h"
#include "Platform/Notifications/NotificationServerProbe.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"
#include "Tarnwick_Mac/Account/AuthService.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/AppGroups/InstalledApps.h"
#include "Tarnwick_Mac/Composition/DependencyContainer.h"
#include "Tarnwick_Mac/MacLog.h"
#include "Tarnwick_Mac/Onboarding/OnboardingGroupPicker.h"
#include "Tarnwick_Mac/Onboarding/OnboardingViewModel.h"
#include "Tarnwick_Mac/Onboarding/OnboardingWindowGateState.h"
#include "Tarnwick_Mac/Onboarding/OpenAtLoginModel.h"
#include "Tarnwick_Mac/Screens/Onboarding/OnboardingView.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenContext.h"
#include "Tarnwick_Mac/Sessions/SessionsPopups.h"
#include "Tarnwick_Mac/Shell/FeatureFlags.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QStandardPaths>

namespace tarnwick {
namespace {

std::optional<GroupApp> findInstalledApplication(const QString& id)
{
    const platform::DesktopApplicationScan scan { platform::applicationFolders(), QLocale().name(),
        appIdentifier() };
    const auto application = platform::findDesktopApplication(id, scan);
    if (!application)
        return std::nullopt;
    return GroupApp { application->id, application->name };
}

QList<QUrl> chooseApplicationFiles(QWidget* parent)
{
    // The dialog opens in the first applications folder Qt lists, or in the home folder if there
    // is none. Cancelling it gives an empty list.
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    const QString start = folders.isEmpty() ? QDir::homePath() : folders.first();
    return QFileDialog::getOpenFileUrls(
        parent, QString(), QUrl::fromLocalFile(start), QStringLiteral("Applications (*.desktop)"));
}

void logPickerError(std::exception_ptr error)
{
    // An exception_ptr can be read only by rethrowing it, so it must not be null here. The
    // catch-all keeps exceptions not derived from std::exception from escaping the callback.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCWarning(lcMac) << "The onboarding could not save a group:" << e.what();
    } catch (...) {
        qCWarning(lcMac) << "The onboarding could not save a group";
    }
}

} // namespace

OnboardingScreen::OnboardingScreen(const ScreenContext& context, WindowGateState& authGate, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    DependencyContainer& services = context.services;
    AppGroupService& groups = services.resolve<AppGroupService>();
    const Clock& clock = services.resolve<Clock>();
    InstalledApps& installed = services.resolve<InstalledApps>();
    // Called once per picker, so both work over the same group service, clock and application
    // list.
    const auto pickerServices = [&] {
        return OnboardingGroupPicker::Services { groups, clock, &findInstalledApplication, installed,
            &logPickerError };
    };
    m_distractions = std::make_unique<OnboardingGroupPicker>(
        OnboardingGroupPicker::Kind::distractions, pickerServices());
    m_exceptions
        = std::make_unique<OnboardingGroupPicker>(OnboardingGroupPicker::Kind::exceptions, pickerServices());
    m_openAtLogin = std::make_unique<OpenAtLoginModel>(services.resolve<platform::LoginItem>());
    m_model = std::make_unique<OnboardingViewModel>(
        OnboardingViewModel::Services { services.resolve<AuthService>(), services.resolve<AnalyticsHub>(),
            context.viewManager, services.resolve<Settings>(), clock, *m_distractions, *m_exceptions,
            &platform::notificationServerAvailable });
    // The gate refers to the model, and the model to both pickers. Members are destroyed in
    // reverse order of declaration, so the declarations in the header must keep this order.
    m_gate = std::make_unique<OnboardingWindowGateState>(authGate, *m_model);
}

// Defaulted here because the header only forward-declares the model types, and unique_ptr needs
// them complete to delete them.
OnboardingScreen::~OnboardingScreen() = default;

WindowGateState& OnboardingScreen::gate() const
{
    return *m_gate;
}

QWidget* OnboardingScreen::makeView(QWidget* parent) const
{
    // A finished onboarding has no view, so callers must handle a null result.
    if (m_model->state().isFinished)
        return nullptr;
    ViewManager& viewManager = m_context.viewManager;
    return new OnboardingView(
        { *m_model, *m_distractions, *m_exceptions, *m_openAtLogin, m_context.services.resolve<AuthService>(),
            m_context.services.resolve<InstalledApps>(),
            [&viewManager] { viewManager.present(SessionsPopups::startSession(), true); },
            &chooseApplicationFiles, m_context.services.resolve<FeatureFlags>().accountServiceConfigured },
        parent);
}

} // namespace tarnwick
