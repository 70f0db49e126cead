#pragma once

#include "TarnwickApp/Composition/AppAssemblyOptions.h"

#include <exception>
#include <functional>

namespace tarnwick {

class AnalyticsHub;
class DependencyContainer;

// The one assembly of the program: tells the container how to build every service, repository,
// factory and model, and builds nothing itself. The platform's own services (workspace, browser
// scripting, desktop state, calendars, notifications, event sounds, processes, the URL opener and the
// application's activity) are registered separately: by registerLinuxPlatform for the program, by fakes
// in tests; so are the panels' windows and window switching (registerWidgetPanels of the screens).
// Main thread.
class AppAssembler final
{
public:
    // Registration: how each type is made. Each factory only constructs; none connects or observes.
    static void assemble(DependencyContainer& container, const AppAssemblyOptions& options);

    // The one wiring step, after the graph is built: connects the services' signals, adds the account's
    // observers in the order they are told, and starts the analytics lifecycle. Runs once.
    static void wire(DependencyContainer& container);

    // The error reporter handed to services: the error goes to the analytics error report.
    static std::function<void(const std::exception_ptr&)> logError(AnalyticsHub& analytics);
};

} // namespace tarnwick
