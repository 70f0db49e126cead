/*
 * Builds the main window's models in the constructor's initializer list, taking the popup and
 * account models from the shell factory.
 */
#include "Tarnwick_Mac/Composition/ContentViewModel.h"

#include "TarnwickCore/TickSource.h"
#include "Tarnwick_Mac/Composition/AppPopupViewModel.h"
#include "Tarnwick_Mac/Composition/AppShellViewModelFactory.h"
#include "Tarnwick_Mac/Factories/AuthViewModelFactory.h"
#include "Tarnwick_Mac/Shell/AccountViewModel.h"
#include "Tarnwick_Mac/Shell/PageModels.h"

namespace tarnwick {

ContentViewModel::ContentViewModel(AppShellViewModelFactory& appShellViewModelFactory, const Clock& clock,
    TimerFactory& timers, QObject* parent)
    : QObject(parent)
    , m_ticks(std::make_unique<TickSource>(clock, timers))
    , m_appPopupViewModel(appShellViewModelFactory.makeAppPopupViewModel())
    , m_accountViewModel(appShellViewModelFactory.authViewModelFactory().makeAccountViewModel())
    , m_pageModels(std::make_shared<PageModels>())
{ }

// The header just forward-declares the model types, and a unique_ptr needs the complete type to
// delete its object, so the destructor is defined here.
ContentViewModel::~ContentViewModel() = default;

} // namespace tarnwick
