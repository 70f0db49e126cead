#include "TarnwickApp/Composition/FeatureFactories.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Garden/BerriesViewModelFactory.h"
#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickApp/Packs/PacksViewModelFactory.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/PobbiRepository.h"

namespace tarnwick {

FeatureFactories makeFeatureFactories(DependencyContainer& services)
{
    FeatureFactories factories;
    factories.berries = std::make_shared<BerriesViewModelFactory>(
        services.resolve<BerryService>(), services.resolve<Clock>(), services.resolve<TimerFactory>());
    factories.packs = std::make_shared<PacksViewModelFactory>(services.resolve<PobbiRepository>(),
        services.resolve<AuthService>(), services.resolve<AnalyticsHub>(), services.resolve<Clock>(),
        services.resolve<ViewManager>());
    return factories;
}

} // namespace tarnwick
