#include "TarnwickApp/Settings/SignOutConfirmationViewModel.h"

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Shell/ViewManager.h"

#include <QPointer>

namespace tarnwick {

SignOutConfirmationViewModel::SignOutConfirmationViewModel(
    AuthService& authService, ViewManager& viewManager, QObject* parent)
    : QObject(parent)
    , m_authService(authService)
    , m_viewManager(viewManager)
{ }

void SignOutConfirmationViewModel::confirm()
{
    if (!m_isLoading)
        signOut();
}

void SignOutConfirmationViewModel::cancel()
{
    if (!m_isLoading)
        PopupHandle(m_viewManager).close();
}

// Closing the popup may destroy this model: the navigation after the sign-out goes through copies. A
// model already gone had its popup closed: closing again would close whatever shows now.
QCoro::Task<> SignOutConfirmationViewModel::signOut()
{
    QPointer<SignOutConfirmationViewModel> self(this);
    ViewManager& viewManager = m_viewManager;
    setLoading(true);
    std::exception_ptr failure;
    try {
        co_await m_authService.signOut();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        viewManager.present(AppPopup::errorSheet(failure), true);
    else if (self)
        PopupHandle(viewManager).close();
    if (self)
        setLoading(false);
}

void SignOutConfirmationViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged(loading);
}

} // namespace tarnwick
