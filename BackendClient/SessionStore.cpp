#include "BackendClient/SessionStore.h"

namespace tarnwick::backend {

QCoro::Task<std::optional<QByteArray>> MemorySessionStore::load()
{
    co_return m_bytes;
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
