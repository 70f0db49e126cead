/*
 * Builds the tick source, the account model and the page-model store together, once, when the
 * content model is constructed.
 */
#include "TarnwickApp/Composition/ContentViewModel.h"

#include "TarnwickApp/Account/AuthViewModelFactory.h"
#include "TarnwickApp/Shell/AccountViewModel.h"
#include "TarnwickApp/Shell/PageModels.h"
#include "TarnwickCore/TickSource.h"

namespace tarnwick {

ContentViewModel::ContentViewModel(
    const AuthViewModelFactory& auth, const Clock& clock, TimerFactory& timers, QObject* parent)
    : QObject(parent)
    , m_ticks(std::make_unique<TickSource>(clock, timers))
    , m_accountViewModel(auth.makeAccountViewModel())
    , m_pageModels(std::make_shared<PageModels>())
{ }

// Defined here because the unique_ptr members can delete TickSource and AccountViewModel only
// where those types are complete; the header merely declares them.
ContentViewModel::~ContentViewModel() = default;

} // namespace tarnwick
