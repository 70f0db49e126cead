/*
 * Adds the garden page to the app's routes, with a closure that builds the page's view on request.
 * The closure shares one state between its calls, so the view model and tones outlast any single
 * page view.
 */
#include "TarnwickApp/Screens/Garden/BerriesRoutes.h"

#include "Platform/Audio/PluginToneOutput.h"
#include "TarnwickApp/Garden/BerriesViewModelFactory.h"
#include "TarnwickApp/Garden/BerryGardenController.h"
#include "TarnwickApp/Garden/BerryGardenViewModel.h"
#include "TarnwickApp/Garden/BerryTones.h"
#include "TarnwickApp/Screens/Garden/BerryGardenPageView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickCore/Clock.h"

#include <memory>

namespace tarnwick {

PageEntry berriesPageEntry()
{
    return { berriesPageId, { "Mac", "page.garden.title", "Berry bush" },
        { "Mac", "page.garden.subtitle", "Pick what's ripe and watch it grow" },
        { ShellImage::Source::appImage, QStringLiteral("Berries/fruit-raspberry") },
        QStringLiteral("berry_bush"), SidebarPlace { SidebarGroup::main, 40 } };
}

namespace {

// What the page's route keeps: the one view model and the garden's voice, made when first shown.
struct BerriesRouteState
{
    // Members are destroyed in reverse order, so the tones go before the output they were made
    // with.
    std::unique_ptr<PluginToneOutput> output;
    std::unique_ptr<BerryTones> tones;
    std::unique_ptr<BerryGardenViewModel> viewModel;
};

} // namespace

void registerBerriesRoutes(ScreenRoutes& routes, std::shared_ptr<const BerriesViewModelFactory> factory,
    const Clock& clock, TimerFactory& timers)
{
    auto kept = std::make_shared<BerriesRouteState>();
    // The clock and timers are captured by reference and must outlive the registered page; the
    // factory and the kept state are shared.
    routes.addPage(berriesPageEntry(), [kept, factory, &clock, &timers](QWidget* parent) {
        // The view model is filled last, so finding it set means the output and tones exist too.
        if (!kept->viewModel) {
            kept->output = std::make_unique<PluginToneOutput>();
            kept->tones = factory->makeTones(*kept->output);
            kept->viewModel = factory->makeViewModel();
        }
        // Each page gets a garden controller of its own.
        return new BerryGardenPageView(
            *kept->viewModel, factory->makeController(*kept->tones), clock, timers, parent);
    });
}

} // namespace tarnwick
