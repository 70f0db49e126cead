/*
 * Decides whether the local store belongs to the signed-in account and asks the user when it does
 * not. Sign-in events lead to validate(), whose result becomes the status, and checkPrompt() then
 * raises the mismatch question unless it was already asked or the sign-in screen is busy. A ticket
 * number separates the latest validation from outdated ones.
 */
#include "TarnwickApp/Account/StoreOwnership.h"

#include <QPointer>

namespace tarnwick {

bool StoreOwnership::Status::concerns(const QUuid& userId) const
{
    switch (kind) {
    case Kind::owner:
        return accountId == userId;
    case Kind::anotherAccounts:
        return newAccount.id == userId;
    case Kind::unchecked:
        return false;
    }
    return false;
}

StoreOwnership::StoreOwnership(const AuthService& authService, ValidateAction validateAction, QObject* parent)
    : QObject(parent)
    , m_authService(authService)
    , m_validateAction(std::move(validateAction))
{ }

bool StoreOwnership::isOwnedBySignedInAccount() const
{
    const auto& account = m_authService.account();
    // The verdict can lag behind a change of account, so being the owner is not enough; the ids
    // must match too.
    return m_status.kind == Status::Kind::owner && account && account->id == m_status.accountId;
}

void StoreOwnership::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = std::move(status);
    Q_EMIT statusChanged();
}

void StoreOwnership::reset()
{
    // A validation still running belongs to the account that just left.
    ++m_validationTicket;
    setStatus(Status::unchecked());
    m_hasAskedAboutMismatch = false;
}

// Holds the mismatch question back until signInScreenDidSignIn, which either marks it as handled
// or lets checkPrompt raise it.
void StoreOwnership::signInScreenWillSignIn()
{
    m_isSignInScreenSigningIn = true;
}

void StoreOwnership::signInScreenDidSignIn(bool handledMismatch)
{
    m_isSignInScreenSigningIn = false;
    if (handledMismatch)
        m_hasAskedAboutMismatch = true;
    checkPrompt();
}

void StoreOwnership::storeWasReassigned(const Account& account)
{
    // Outdates any validation still running, whose result would otherwise overwrite the new owner.
    ++m_validationTicket;
    m_hasAskedAboutMismatch = false;
    setStatus(Status::owner(account.id));
}

QCoro::Task<> StoreOwnership::didSignIn(QUuid userId)
{
    const auto& account = m_authService.account();
    if (!account || account->id != userId)
        co_return;
    co_await validate(*account);
}

QCoro::Task<> StoreOwnership::didAuthenticate(QUuid userId)
{
    // A verdict about this user is reused; with the status unchecked, for example after a failed
    // first validation, the store is validated again.
    if (m_status.concerns(userId))
        co_return;
    co_await didSignIn(userId);
}

QCoro::Task<> StoreOwnership::didSignOut()
{
    reset();
    co_return;
}

QCoro::Task<> StoreOwnership::validate(Account account)
{
    // If a sign-in takes ticket 4 and a sign-out raises the counter to 5, the result for 4 no
    // longer matches and is dropped.
    const quint64 ticket = ++m_validationTicket;
    QPointer<StoreOwnership> self(this);
    std::optional<ValidateUserResult> result;
    try {
        result = co_await m_validateAction(account);
    } catch (...) {
        // A failure leaves the status as it was and does not reach the caller as an exception.
        if (self)
            Q_EMIT errorLogged(std::current_exception());
        co_return;
    }
    // A later validation (or a sign-out) started meanwhile decides instead.
    if (!self || ticket != m_validationTicket)
        co_return;
    if (result->kind == ValidateUserResult::Kind::accountMismatch)
        setStatus(Status::anotherAccounts(result->existingAccount, result->account));
    else
        setStatus(Status::owner(account.id));
    m_hasAskedAboutMismatch = false;
    checkPrompt();
}

void StoreOwnership::checkPrompt()
{
    if (m_status.kind != Status::Kind::anotherAccounts || m_isSignInScreenSigningIn
        || m_hasAskedAboutMismatch)
        return;
    const auto& account = m_authService.account();
    if (!account || account->id != m_status.newAccount.id)
        return;
    // Set before the signal, so a receiver that leads back here does not raise the question twice.
    m_hasAskedAboutMismatch = true;
    Q_EMIT mismatchFound(m_status.existingAccount, m_status.newAccount);
}

} // namespace tarnwick
