/*
 * Wires the packs view models to their services: the session model gets a mint function over the
 * repository, and the page model gets the current sign-in state plus a connection that keeps it
 * current. The page model refers to the session model, which must therefore outlive it.
 */
#include "TarnwickApp/Packs/PacksViewModelFactory.h"

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Packs/PacksPageViewModel.h"
#include "TarnwickExplore/PobbiRepository.h"

namespace tarnwick {

PacksViewModelFactory::PacksViewModelFactory(PobbiRepository& repository, AuthService& auth,
    AnalyticsTracking& analytics, const Clock& clock, ViewManager& viewManager)
    : m_repository(repository)
    , m_auth(auth)
    , m_analytics(analytics)
    , m_clock(clock)
    , m_viewManager(viewManager)
{ }

std::unique_ptr<PacksSessionViewModel> PacksViewModelFactory::makePacksSessionViewModel(
    PacksSessionViewModel::MakeSession makeSession) const
{
    // The lambda captures the repository itself and not this factory, so the model may outlive the
    // factory but not the repository.
    return std::make_unique<PacksSessionViewModel>(
        [&repository = m_repository] { return repository.mintSession(); }, std::move(makeSession),
        m_analytics, m_clock);
}

std::unique_ptr<PacksPageViewModel> PacksViewModelFactory::makePacksPageViewModel(
    PacksSessionViewModel& session) const
{
    auto model = std::make_unique<PacksPageViewModel>(session, m_auth.isSignedIn(), m_viewManager);
    PacksPageViewModel* raw = model.get();
    // The model is the connection's context object, so Qt drops the connection when it is
    // destroyed and raw is not used afterwards.
    QObject::connect(&m_auth, &AuthService::accountChanged, raw,
        [raw, &auth = m_auth] { raw->setSignedIn(auth.isSignedIn()); });
    return model;
}

} // namespace tarnwick
