#include "TarnwickApp/Composition/ContentViewModel.h"

#include "TarnwickApp/Account/AuthViewModelFactory.h"
#include "TarnwickApp/Composition/AppPopupViewModel.h"
#include "TarnwickApp/Composition/AppShellViewModelFactory.h"
#include "TarnwickApp/Shell/AccountViewModel.h"
#include "TarnwickApp/Shell/PageModels.h"
#include "TarnwickCore/TickSource.h"

namespace tarnwick {

ContentViewModel::ContentViewModel(AppShellViewModelFactory& appShellViewModelFactory, const Clock& clock,
    TimerFactory& timers, QObject* parent)
    : QObject(parent)
    , m_ticks(std::make_unique<TickSource>(clock, timers))
    , m_appPopupViewModel(appShellViewModelFactory.makeAppPopupViewModel())
    , m_accountViewModel(appShellViewModelFactory.authViewModelFactory().makeAccountViewModel())
    , m_pageModels(std::make_shared<PageModels>())
{ }

ContentViewModel::~ContentViewModel() = default;

} // namespace tarnwick
