#pragma once

namespace tarnwick {

class BerryService;
class SessionService;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
class BerriesViewModelFactory final
{
public:
    BerriesViewModelFactory(
        BerryService& berryService, SessionService& sessionService, ViewManager& viewManager);

    BerryService& berryService() const { return m_berryService; }
    SessionService& sessionService() const { return m_sessionService; }
    ViewManager& viewManager() const { return m_viewManager; }

private:
    BerryService& m_berryService;
    SessionService& m_sessionService;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
