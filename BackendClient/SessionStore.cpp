#include "BackendClient/SessionStore.h"

namespace tarnwick::backend {

QCoro::Task<std::optional<QByteArray>> MemorySessionStore::load()
{
    // A copy: returning the member by name would let the task move it out of the store.
    std::optional<QByteArray> bytes = m_bytes;
    co_return bytes;
}

QCoro::Task<> MemorySessionStore::save(QByteArray bytes)
{
    m_bytes = std::move(bytes);
    co_return;
}

QCoro::Task<> MemorySessionStore::remove()
{
    m_bytes.reset();
    co_return;
}

} // namespace tarnwick::backend
