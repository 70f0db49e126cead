#include "Tarnwick_Mac/Composition/ContentViewModel.h"

#include "TarnwickCore/TickSource.h"
#include "Tarnwick_Mac/AppGroups/AppGroupsViewModel.h"
#include "Tarnwick_Mac/Composition/AppPopupViewModel.h"
#include "Tarnwick_Mac/Composition/AppShellViewModelFactory.h"
#include "Tarnwick_Mac/Factories/AppGroupsViewModelFactory.h"
#include "Tarnwick_Mac/Factories/AuthViewModelFactory.h"
#include "Tarnwick_Mac/Factories/SchedulesViewModelFactory.h"
#include "Tarnwick_Mac/Factories/SessionsViewModelFactory.h"
#include "Tarnwick_Mac/Factories/TimeLimitsViewModelFactory.h"
#include "Tarnwick_Mac/Schedules/SchedulesViewModel.h"
#include "Tarnwick_Mac/Sessions/SessionsViewModel.h"
#include "Tarnwick_Mac/Shell/AccountViewModel.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitsViewModel.h"

namespace tarnwick {

ContentViewModel::ContentViewModel(AuthService& authService, StartUpHandler& startUpHandler,
    AppShellViewModelFactory& appShellViewModelFactory, Platform platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_ticks(std::make_unique<TickSource>(platform.clock, platform.timers))
    , m_appPopupViewModel(appShellViewModelFactory.makeAppPopupViewModel())
    , m_accountViewModel(appShellViewModelFactory.authViewModelFactory().makeAccountViewModel())
    , m_appGroupsViewModel(appShellViewModelFactory.appGroupsViewModelFactory().makeAppGroupsViewModel())
    , m_sessionsViewModel(appShellViewModelFactory.sessionsViewModelFactory().makeSessionsViewModel(*m_ticks))
    , m_schedulesViewModel(appShellViewModelFactory.schedulesViewModelFactory().makeSchedulesViewModel())
    , m_timeLimitsViewModel(appShellViewModelFactory.timeLimitsViewModelFactory().makeTimeLimitsViewModel())
    , m_menuBarViewModel(appShellViewModelFactory.sessionsViewModelFactory().makeSessionsViewModel(*m_ticks))
    , m_menuBarTimeLimitsViewModel(
          appShellViewModelFactory.timeLimitsViewModelFactory().makeTimeLimitsViewModel())
    , m_authService(authService)
    , m_startUpHandler(startUpHandler)
{ }

ContentViewModel::~ContentViewModel() = default;

} // namespace tarnwick
