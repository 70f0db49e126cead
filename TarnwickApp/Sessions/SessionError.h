/*
 * Defines a throwable refusal that carries nothing but its kind, from which the code, identifier
 * and texts are all derived.
 */
#pragma once

#include "TarnwickCore/DetailedError.h"

namespace tarnwick {

// Why the session service refused a request.
class SessionError final : public NewAppDetailedError
{
public:
    // errorCode() returns these values as numbers, from 0 for alreadyRunning to 4 for
    // noEmergencyExitsLeft. Reordering them changes the reported codes and breaks the match with
    // the name table in details().
    enum class Kind
    {
        alreadyRunning,
        invalidGroup,
        invalidLength,
        cantEndYet,
        noEmergencyExitsLeft
    };

    explicit SessionError(Kind kind)
        : m_kind(kind)
    { }
    static SessionError alreadyRunning() { return SessionError(Kind::alreadyRunning); }
    static SessionError invalidGroup() { return SessionError(Kind::invalidGroup); }
    static SessionError invalidLength() { return SessionError(Kind::invalidLength); }
    static SessionError cantEndYet() { return SessionError(Kind::cantEndYet); }
    static SessionError noEmergencyExitsLeft() { return SessionError(Kind::noEmergencyExitsLeft); }

    Kind kind() const { return m_kind; }

    QString typeName() const override { return QStringLiteral("SessionError"); }
    int errorCode() const override { return int(m_kind); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("Sessions"); }
    QString message() const override;
    QString details() const override;

    // Compares kinds alone, as there is no other state.
    bool operator==(const SessionError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace tarnwick
