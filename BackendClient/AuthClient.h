#pragma once

#include "BackendClient/AuthSession.h"
#include "BackendClient/SessionStore.h"
#include "TarnwickCore/Clock.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

namespace tarnwick::backend {

// The authentication client's session core: holds the signed-in session in memory and keeps it in a
// SessionStore between runs. A store that fails leaves the session in memory only.
class AuthClient : public QObject
{
    Q_OBJECT

public:
    // `clock` dates a stored session that gives only its lifetime. Both must outlive the client.
    AuthClient(SessionStore& store, const Clock& clock, QObject* parent = nullptr);

    std::optional<AuthSession> currentSession() const { return m_session; }
    // The user of the stored session: no request, no refresh, expiry not looked at.
    std::optional<AuthUser> currentUser() const;

    // Reads the stored session once, typically at start. Unreadable bytes are dropped from the store.
    QCoro::Task<> restoreSession();
    // Replaces the session in memory at once, then in the store.
    QCoro::Task<> setSession(AuthSession session);
    QCoro::Task<> clearSession();

Q_SIGNALS:
    void sessionChanged();

private:
    QCoro::Task<> persist(std::optional<AuthSession> session);

    SessionStore& m_store;
    const Clock& m_clock;
    std::optional<AuthSession> m_session;
    quint64 m_generation = 0; // bumped by each change, so a late restore does not undo it
};

} // namespace tarnwick::backend
