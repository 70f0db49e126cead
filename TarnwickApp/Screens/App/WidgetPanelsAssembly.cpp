/*
 * Tells the container how to make the panel host and the foreground switcher, resolving what they
 * need only when a factory runs.
 */
#include "TarnwickApp/Screens/App/WidgetPanelsAssembly.h"

#include "Platform/Workspace/Workspace.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Screens/Panels/WidgetForegroundSwitching.h"
#include "TarnwickCore/Clock.h"

namespace tarnwick {

void registerWidgetPanels(DependencyContainer& container, WidgetFloatingPanelHost::Options options,
    const Clock* clock, std::function<void()> showMainWindow)
{
    // The clock is captured as a pointer, so one given here must live for as long as the factory
    // can run.
    container.registerType<FloatingPanelHost>([options = std::move(options), clock](DependencyContainer& c) {
        return std::make_unique<WidgetFloatingPanelHost>(clock ? *clock : c.resolve<Clock>(), options);
    });
    container.registerType<ForegroundSwitching>([showMainWindow](DependencyContainer& c) {
        return std::make_unique<WidgetForegroundSwitching>(c.resolve<platform::Workspace>(), showMainWindow);
    });
}

} // namespace tarnwick
