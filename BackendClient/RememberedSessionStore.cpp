/*
 * Answers whether a session exists from a preference flag, and passes reads, writes and removals
 * on to the wrapped store.
 */
#include "BackendClient/RememberedSessionStore.h"

namespace tarnwick::backend {

RememberedSessionStore::RememberedSessionStore(std::unique_ptr<SessionStore> store, Settings& settings)
    : m_store(std::move(store))
    , m_settings(settings)
{ }

RememberedSessionStore::~RememberedSessionStore() = default;

QCoro::Task<std::optional<QByteArray>> RememberedSessionStore::load()
{
    // Tells a recorded false from a record not yet written, which goes on to the store.
    const bool known = m_settings.contains(QString::fromUtf8(sessionStoredKey.name));
    if (known && !m_settings.get(sessionStoredKey))
        co_return std::nullopt;
    // A failed read leaves the record as it was, so the next start asks again.
    std::optional<QByteArray> bytes = co_await m_store->load();
    m_settings.set(sessionStoredKey, bytes.has_value());
    co_return bytes;
}

QCoro::Task<> RememberedSessionStore::save(QByteArray bytes)
{
    m_settings.set(sessionStoredKey, true);
    co_await m_store->save(std::move(bytes));
}

QCoro::Task<> RememberedSessionStore::remove()
{
    co_await m_store->remove();
    // Comes after the removal: if that throws, the record stays as it was.
    m_settings.set(sessionStoredKey, false);
}

} // namespace tarnwick::backend
