/*
 * An error whose own state is a single Kind, fixed at construction; the overrides work out the id,
 * the texts and the recovery advice from it on demand.
 */
#pragma once

#include "TarnwickCore/DetailedError.h"

namespace tarnwick {

// Failures of linking a wallet to the account. Its ids use hyphens.
class WalletLinkError final : public NewAppDetailedError
{
public:
    // title() and recoverySuggestion() give a new kind the shared wallet-link wording unless it
    // gets its own branch there.
    enum class Kind
    {
        invalidLink,
        invalidPayload,
        invalidSignature,
        tokenUnusableOrExpired,
        notAuthenticated,
        serverError
    };

    explicit WalletLinkError(Kind kind)
        : m_kind(kind)
    { }
    Kind kind() const { return m_kind; }

    QString typeName() const override { return QStringLiteral("WalletLinkError"); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("WalletLinking"); }
    QString title() const override;
    QString message() const override;
    QString details() const override;
    std::optional<QString> recoverySuggestion() const override;

    // Compares the kind alone, which is enough because the id and all texts follow from it.
    bool operator==(const WalletLinkError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace tarnwick
