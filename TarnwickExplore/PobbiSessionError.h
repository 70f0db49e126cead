/*
 * Declares an error value whose whole state is its kind. Code makes one through a factory or the
 * public constructor, and the overrides work out their texts from the kind at each call.
 */
#pragma once

#include "TarnwickCore/DetailedError.h"

namespace tarnwick {

// Why no packs session could be minted.
class PobbiSessionError final : public NewAppDetailedError
{
public:
    enum class Kind
    {
        notAuthenticated,
        serverError
    };

    // Explicit, so that a bare Kind is not converted to an error unasked.
    explicit PobbiSessionError(Kind kind)
        : m_kind(kind)
    { }
    static PobbiSessionError notAuthenticated() { return PobbiSessionError(Kind::notAuthenticated); }
    static PobbiSessionError serverError() { return PobbiSessionError(Kind::serverError); }

    Kind kind() const { return m_kind; }

    QString typeName() const override { return QStringLiteral("PobbiSessionError"); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("PobbiSession"); }
    QString title() const override;
    QString message() const override;
    QString details() const override;
    std::optional<QString> recoverySuggestion() const override;

    // Compares the kind alone, which is enough because no other detail is stored.
    bool operator==(const PobbiSessionError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace tarnwick
