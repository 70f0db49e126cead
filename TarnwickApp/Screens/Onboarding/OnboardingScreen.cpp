/*
 * Asks the factory for the onboarding models once, in the constructor, and builds a new view over
 * them on each makeView call, so a later view opens at the step the model holds.
 */
#include "TarnwickApp/Screens/Onboarding/OnboardingScreen.h"

#include "TarnwickApp/Screens/Onboarding/OnboardingView.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

OnboardingScreen::OnboardingScreen(
    const OnboardingViewModelFactory& models, ViewServices view, WindowGateState& authGate, QObject* parent)
    : QObject(parent)
    , m_view(std::move(view))
    , m_models(models.makeOnboardingModels(authGate))
{ }

OnboardingScreen::~OnboardingScreen() = default;

WindowGateState& OnboardingScreen::gate() const
{
    return *m_models.gate;
}

QWidget* OnboardingScreen::makeView(QWidget* parent) const
{
    // A finished run has no view, so callers must expect null here.
    if (m_models.model->state().isFinished)
        return nullptr;
    // The start action captures this reference rather than the screen, so the view manager must
    // outlive the view.
    ViewManager& viewManager = m_view.viewManager;
    return new OnboardingView(
        { *m_models.model, *m_models.distractions, *m_models.exceptions, *m_models.openAtLogin, m_view.auth,
            m_view.installedApps,
            [&viewManager] { viewManager.present(SessionsPopups::startSession(), true); },
            m_view.accountsAvailable, &m_view.clock, {}, m_view.frameTimers },
        parent);
}

} // namespace tarnwick
