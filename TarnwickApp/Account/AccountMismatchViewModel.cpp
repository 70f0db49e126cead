/*
 * Settles a clash between two accounts by either migrating to the new one or signing out and
 * offering sign-in again. Both choices are refused while one is running. Each coroutine raises the
 * working flag, awaits its operation, then closes the popup or shows an error sheet, and lowers
 * the flag if the model still exists.
 */
#include "TarnwickApp/Account/AccountMismatchViewModel.h"

#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Shell/MigrateAccountUseCase.h"
#include "TarnwickApp/Shell/ViewManager.h"

#include <QPointer>
#include <exception>

namespace tarnwick {
namespace {

void closePopup(ViewManager& viewManager)
{
    viewManager.dismissPopup();
}

} // namespace

// The use case, service and view manager are kept as references, so they must outlive the model.
AccountMismatchViewModel::AccountMismatchViewModel(Account existingAccount, Account newAccount,
    MigrateAccountUseCase& migrateAccountUseCase, AuthService& authService, ViewManager& viewManager,
    QObject* parent)
    : QObject(parent)
    , m_existingAccount(std::move(existingAccount))
    , m_newAccount(std::move(newAccount))
    , m_migrateAccountUseCase(migrateAccountUseCase)
    , m_authService(authService)
    , m_viewManager(viewManager)
{ }

void AccountMismatchViewModel::setWorking(bool working)
{
    if (m_isWorking == working)
        return;
    m_isWorking = working;
    Q_EMIT isWorkingChanged(working);
}

void AccountMismatchViewModel::chooseNewAccount()
{
    // The returned task is dropped, so the coroutine has to handle a failed migration itself. It
    // raises the flag before its first wait, which blocks a second choice straight away.
    if (!m_isWorking)
        useNewAccount();
}

void AccountMismatchViewModel::chooseOldAccount()
{
    if (!m_isWorking)
        keepOldAccount();
}

// Closing the popup may destroy this model, so the navigation after it goes through a copy of the
// reference and the flag is only reset while the model lives.
QCoro::Task<> AccountMismatchViewModel::useNewAccount()
{
    QPointer<AccountMismatchViewModel> self(this);
    ViewManager& viewManager = m_viewManager;
    setWorking(true);
    std::exception_ptr failure;
    try {
        co_await m_migrateAccountUseCase.execute(m_newAccount);
    } catch (...) {
        // Kept for after the handler, where success and failure are sorted out together.
        failure = std::current_exception();
    }
    if (failure)
        viewManager.present(AppPopup::errorSheet(failure), true);
    else
        closePopup(viewManager);
    if (self)
        setWorking(false);
}

QCoro::Task<> AccountMismatchViewModel::keepOldAccount()
{
    QPointer<AccountMismatchViewModel> self(this);
    ViewManager& viewManager = m_viewManager;
    setWorking(true);
    std::exception_ptr failure;
    try {
        co_await m_authService.signOut();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        viewManager.present(AppPopup::errorSheet(failure), true);
    } else {
        // dismissPopup doesn't say which popup it means, so it comes before the sign-in popup is
        // presented; the other way round it could close that one.
        closePopup(viewManager);
        viewManager.present(AccountPopups::signIn(), true);
    }
    if (self)
        setWorking(false);
}

} // namespace tarnwick
