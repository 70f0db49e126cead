#pragma once

namespace tarnwick {

// Whether the local store belongs to the signed-in account.
class StoreOwnershipState
{
public:
    virtual ~StoreOwnershipState() = default;
    virtual bool isOwnedBySignedInAccount() const = 0;
};

// Binds a store-ownership object with `isOwnedBySignedInAccount()` to the seam.
template <typename Ownership>
class StoreOwnershipAdapter final : public StoreOwnershipState
{
public:
    explicit StoreOwnershipAdapter(const Ownership& ownership)
        : m_ownership(ownership)
    {
    }
    bool isOwnedBySignedInAccount() const override { return m_ownership.isOwnedBySignedInAccount(); }

private:
    const Ownership& m_ownership;
};

} // namespace tarnwick
