/*
 * Feeds one reader with authentication state changes through a queue. The first next() loads and
 * returns the initial session; later calls take from the queue or wait for arrived(), which both
 * push() and close() emit. A change pushed while the initial session loads stays queued behind it.
 */
#include "BackendClient/AuthStateStream.h"

#include <QCoroSignal>
#include <QPointer>

namespace tarnwick::backend {

QString toString(AuthChangeEvent event)
{
    switch (event) {
    case AuthChangeEvent::initialSession:
        return QStringLiteral("INITIAL_SESSION");
    case AuthChangeEvent::passwordRecovery:
        return QStringLiteral("PASSWORD_RECOVERY");
    case AuthChangeEvent::signedIn:
        return QStringLiteral("SIGNED_IN");
    case AuthChangeEvent::signedOut:
        return QStringLiteral("SIGNED_OUT");
    case AuthChangeEvent::tokenRefreshed:
        return QStringLiteral("TOKEN_REFRESHED");
    case AuthChangeEvent::userUpdated:
        return QStringLiteral("USER_UPDATED");
    case AuthChangeEvent::userDeleted:
        return QStringLiteral("USER_DELETED");
    case AuthChangeEvent::mfaChallengeVerified:
        return QStringLiteral("MFA_CHALLENGE_VERIFIED");
    }
    return {};
}

AuthStateStream::AuthStateStream(InitialSession initial, QObject* parent)
    : QObject(parent)
    , m_initial(std::move(initial))
{ }

QCoro::Task<std::optional<AuthStateChange>> AuthStateStream::next()
{
    QPointer<AuthStateStream> self(this);
    if (!m_initialDelivered) {
        // Set before the wait, so a second next() made during the load goes to the queue instead
        // of loading again.
        m_initialDelivered = true;
        std::optional<AuthSession> session;
        if (m_initial)
            session = co_await m_initial();
        co_return AuthStateChange { AuthChangeEvent::initialSession, session };
    }
    // Each wake is checked again, because another waiting next() may have taken the change or the
    // stream may have been destroyed.
    while (self && self->m_queue.empty() && !self->m_closed)
        co_await qCoro(self.data(), &AuthStateStream::arrived);
    // Tests the queue, not m_closed: after push A, push B and close, the reader still gets A, then
    // B, then nothing.
    if (!self || self->m_queue.empty())
        co_return std::nullopt;
    AuthStateChange change = self->m_queue.front();
    self->m_queue.pop_front();
    co_return change;
}

void AuthStateStream::push(AuthStateChange change)
{
    if (m_closed)
        return;
    m_queue.push_back(std::move(change));
    Q_EMIT arrived();
}

void AuthStateStream::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // Wakes a waiting reader, which would otherwise never see that the stream has ended.
    Q_EMIT arrived();
}

} // namespace tarnwick::backend
