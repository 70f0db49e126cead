/*
 * Holds cache records in two levels, scope first and then name, so that one scope can be dropped
 * whole while the same names under other scopes stay.
 */
#include "TarnwickCore/MemoryCacheStorage.h"

namespace tarnwick {

std::optional<CacheRecord> CacheStorageMemory::read(const QString& name, CacheScope scope)
{
    const auto scoped = m_records.find(scope);
    if (scoped == m_records.end())
        return std::nullopt;
    const auto entry = scoped->second.constFind(name);
    if (entry == scoped->second.constEnd())
        return std::nullopt;
    return *entry;
}

void CacheStorageMemory::write(const CacheRecord& record, const QString& name, CacheScope scope)
{
    // Makes the scope's map on its first write; a record already stored under the name is
    // replaced.
    m_records[scope].insert(name, record);
}

void CacheStorageMemory::remove(const QString& name, CacheScope scope)
{
    const auto scoped = m_records.find(scope);
    if (scoped != m_records.end())
        scoped->second.remove(name);
}

void CacheStorageMemory::removeAll(CacheScope scope)
{
    m_records.erase(scope);
}

} // namespace tarnwick
