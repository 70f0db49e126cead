#pragma once

#include <QHashFunctions>
#include <QString>

namespace tarnwick {

// The two parts of a wallet-link token.
struct WalletLinkToken
{
    QString jti;
    QString signature;

    bool operator==(const WalletLinkToken&) const = default;
};

inline size_t qHash(const WalletLinkToken& token, size_t seed = 0) noexcept
{
    return qHashMulti(seed, token.jti, token.signature);
}

} // namespace tarnwick
