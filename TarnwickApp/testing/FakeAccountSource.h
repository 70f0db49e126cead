#pragma once

#include "TarnwickApp/Shell/AccountSource.h"

namespace tarnwick {

// An account source whose account the test sets.
class FakeAccountSource final : public AccountSource
{
    Q_OBJECT
public:
    explicit FakeAccountSource(AccountSnapshot account = AccountSnapshot::loading())
        : m_account(std::move(account))
    { }

    AccountSnapshot account() const override { return m_account; }
    // The account is stored before the signal goes out, so a slot that calls account() reads the
    // new one. Setting an equal account signals too.
    void set(AccountSnapshot account)
    {
        m_account = std::move(account);
        Q_EMIT accountChanged();
    }

private:
    AccountSnapshot m_account;
};

} // namespace tarnwick
