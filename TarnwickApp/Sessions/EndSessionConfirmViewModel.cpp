/*
 * Words the question asked before a running session is ended, and carries out the answer. Whether
 * the session has a goal decides both the texts and the call made: unlock() without one,
 * endEarly() with one. confirm() works from local copies after closing the popup, because this
 * model may no longer exist by then.
 */
#include "TarnwickApp/Sessions/EndSessionConfirmViewModel.h"

#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

EndSessionConfirmViewModel::EndSessionConfirmViewModel(
    LockSession session, SessionService& sessionService, ViewManager& viewManager, QObject* parent)
    : QObject(parent)
    , m_session(std::move(session))
    , m_sessionService(sessionService)
    , m_viewManager(viewManager)
{ }

QString EndSessionConfirmViewModel::title() const
{
    const LocalizedText& text = isOpenEnded() ? SessionTexts::unlockTitle : SessionTexts::endEarlyTitle;
    return text.resolve().arg(SessionTexts::groupName(m_session));
}

LocalizedText EndSessionConfirmViewModel::subtitle() const
{
    return isOpenEnded() ? SessionTexts::unlockSubtitle : SessionTexts::endEarlySubtitle;
}

void EndSessionConfirmViewModel::cancel()
{
    closePopup();
}

void EndSessionConfirmViewModel::confirm()
{
    // The popup (and with it this model) may go while closing: keep what is needed first.
    const bool openEnded = isOpenEnded();
    SessionService& sessionService = m_sessionService;
    ViewManager& viewManager = m_viewManager;
    // Closing has to come before the request: a dismissal made afterwards could take down the
    // error popup presented in the catch block.
    closePopup();
    try {
        if (openEnded)
            sessionService.unlock();
        else
            sessionService.endEarly();
    } catch (...) {
        viewManager.present(AppPopup::errorSheet(std::current_exception()), true);
    }
}

void EndSessionConfirmViewModel::closePopup()
{
    ViewManager& viewManager = m_viewManager;
    viewManager.dismissPopup();
}

} // namespace tarnwick
