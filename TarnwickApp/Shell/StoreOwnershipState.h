#pragma once

#include "TarnwickAuth/Account.h"

namespace tarnwick {

// Whether the local store belongs to the signed-in account.
class StoreOwnershipState
{
public:
    virtual ~StoreOwnershipState() = default;
    virtual bool isOwnedBySignedInAccount() const = 0;
    // The store was wiped and handed to `account`, which owns it from now on.
    virtual void storeWasReassigned(const Account& account) = 0;
};

// Binds a store-ownership object with `isOwnedBySignedInAccount()` and `storeWasReassigned()` to the
// seam.
template <typename Ownership> class StoreOwnershipAdapter final : public StoreOwnershipState
{
public:
    explicit StoreOwnershipAdapter(Ownership& ownership)
        : m_ownership(ownership)
    { }
    bool isOwnedBySignedInAccount() const override { return m_ownership.isOwnedBySignedInAccount(); }
    void storeWasReassigned(const Account& account) override { m_ownership.storeWasReassigned(account); }

private:
    Ownership& m_ownership;
};

} // namespace tarnwick
