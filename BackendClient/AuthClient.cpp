/*
 * Holds the signed-in session in memory and mirrors it to a SessionStore. Changes take effect in
 * memory and are signalled first, then persist writes them out and only logs a failure.
 * m_generation counts the changes, so that a slow restoreSession cannot overwrite a newer one.
 */
#include "BackendClient/AuthClient.h"

#include "BackendClient/BackendLog.h"

#include <QJsonDocument>
#include <QPointer>
#include <stdexcept>

namespace tarnwick::backend {

AuthClient::AuthClient(SessionStore& store, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(clock)
{ }

std::optional<AuthUser> AuthClient::currentUser() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->user;
}

QCoro::Task<> AuthClient::restoreSession()
{
    QPointer<AuthClient> self(this);
    const quint64 generation = m_generation;
    std::optional<QByteArray> bytes;
    try {
        bytes = co_await m_store.load();
    } catch (...) {
        qCWarning(lcBackend).noquote()
            << "The stored session could not be read:" << describeError(std::current_exception());
        co_return;
    }
    // If the load began at generation 0 and setSession raised it to 1 meanwhile, the loaded bytes
    // are out of date and ignored.
    if (!self || !bytes || self->m_generation != generation)
        co_return;
    try {
        const QJsonDocument document = QJsonDocument::fromJson(*bytes);
        if (!document.isObject())
            throw std::runtime_error("not a JSON object");
        self->m_session = AuthSession::fromJson(document.object(), self->m_clock.now());
        Q_EMIT self->sessionChanged();
    } catch (...) {
        qCWarning(lcBackend) << "The stored session is unreadable and was dropped.";
    }
    // Reached without a session when parsing failed; removal waits until here because co_await is
    // not allowed in a catch handler. A failed removal is ignored.
    if (self && !self->m_session) {
        try {
            co_await self->m_store.remove();
        } catch (...) { }
    }
}

QCoro::Task<> AuthClient::setSession(AuthSession session)
{
    // Raised before anything suspends, so a restore still loading sees the change.
    ++m_generation;
    // Setting an equal session emits no signal but is still saved.
    const bool changed = m_session != session;
    m_session = session;
    if (changed)
        Q_EMIT sessionChanged();
    co_await persist(std::move(session));
}

QCoro::Task<> AuthClient::clearSession()
{
    ++m_generation;
    const bool changed = m_session.has_value();
    m_session.reset();
    if (changed)
        Q_EMIT sessionChanged();
    co_await persist(std::nullopt);
}

// No session means the stored one is removed. Errors stop here, so callers continue as if the
// write had worked.
QCoro::Task<> AuthClient::persist(std::optional<AuthSession> session)
{
    try {
        if (session)
            co_await m_store.save(QJsonDocument(session->toJson()).toJson(QJsonDocument::Compact));
        else
            co_await m_store.remove();
    } catch (...) {
        qCWarning(lcBackend).noquote()
            << "The session is kept in memory only:" << describeError(std::current_exception());
    }
}

} // namespace tarnwick::backend
