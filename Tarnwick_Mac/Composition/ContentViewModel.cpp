#include "Tarnwick_Mac/Composition/ContentViewModel.h"

#include "Tarnwick_Mac/Composition/AppPopupViewModel.h"
#include "Tarnwick_Mac/Composition/AppShellViewModelFactory.h"
#include "Tarnwick_Mac/Factories/AuthViewModelFactory.h"
#include "Tarnwick_Mac/Shell/AccountViewModel.h"

namespace tarnwick {

ContentViewModel::ContentViewModel(AuthService& authService, StartUpHandler& startUpHandler,
    AppShellViewModelFactory& appShellViewModelFactory, QObject* parent)
    : QObject(parent)
    , m_appShellViewModelFactory(appShellViewModelFactory)
    , m_appPopupViewModel(appShellViewModelFactory.makeAppPopupViewModel())
    , m_accountViewModel(appShellViewModelFactory.authViewModelFactory().makeAccountViewModel())
    , m_authService(authService)
    , m_startUpHandler(startUpHandler)
{
    // The onboarding model comes first and the page models follow the account model, in the order
    // of the sidebar; each is added here with its screens.
}

ContentViewModel::~ContentViewModel() = default;

} // namespace tarnwick
