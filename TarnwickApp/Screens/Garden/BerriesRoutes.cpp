#include "TarnwickApp/Screens/Garden/BerriesRoutes.h"

#include "Platform/Audio/PluginToneOutput.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Garden/BerryGardenController.h"
#include "TarnwickApp/Garden/BerryGardenViewModel.h"
#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickApp/Garden/BerryTones.h"
#include "TarnwickApp/Screens/Garden/BerryGardenPageView.h"
#include "TarnwickApp/Screens/Shell/ScreenContext.h"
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
    std::unique_ptr<PluginToneOutput> output;
    std::unique_ptr<BerryTones> tones;
    std::unique_ptr<BerryGardenViewModel> viewModel;
};

} // namespace

void registerBerriesRoutes(ScreenRoutes& routes, const ScreenContext& context)
{
    DependencyContainer& services = context.services;
    auto kept = std::make_shared<BerriesRouteState>();
    routes.addPage(berriesPageEntry(), [kept, &services](QWidget* parent) {
        BerryService& berries = services.resolve<BerryService>();
        const Clock& clock = services.resolve<Clock>();
        TimerFactory& timers = services.resolve<TimerFactory>();
        if (!kept->viewModel) {
            kept->output = std::make_unique<PluginToneOutput>();
            kept->tones = std::make_unique<BerryTones>(*kept->output, timers);
            kept->viewModel = std::make_unique<BerryGardenViewModel>(berries, clock);
        }
        // Each page gets a garden controller of its own.
        auto controller = std::make_unique<BerryGardenController>(berries, *kept->tones, clock, timers);
        return new BerryGardenPageView(*kept->viewModel, std::move(controller), clock, timers, parent);
    });
}

} // namespace tarnwick
