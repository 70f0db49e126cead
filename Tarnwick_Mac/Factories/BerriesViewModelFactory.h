#pragma once

namespace tarnwick {

class BerryService;
class SessionService;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
// It builds none yet: the area's screens are still to come.
class BerriesViewModelFactory final
{
public:
    BerriesViewModelFactory(
        BerryService& berryService, SessionService& sessionService, ViewManager& viewManager);

private:
    BerryService& m_berryService;
    SessionService& m_sessionService;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
