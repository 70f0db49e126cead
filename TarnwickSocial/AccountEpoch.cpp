/*
 * Checks a ticket by testing its owner before reading the epoch inside it, and answers both
 * sign-in and sign-out with reset().
 */
#include "TarnwickSocial/AccountEpoch.h"

namespace tarnwick {

bool AccountTicket::isCurrent() const
{
    return m_owner && m_epoch->m_value == m_value;
}

void AccountTicket::require() const
{
    if (!isCurrent())
        throw CancellationError();
}

QCoro::Task<> ResetsOnAccountChange::didSignIn(QUuid)
{
    reset();
    co_return;
}

QCoro::Task<> ResetsOnAccountChange::didSignOut()
{
    reset();
    co_return;
}

} // namespace tarnwick
