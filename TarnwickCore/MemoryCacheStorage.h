#pragma once

#include "TarnwickCore/CacheStorage.h"

#include <QHash>
#include <map>

namespace tarnwick {

// Keeps records in process memory only; a new instance always starts empty.
class CacheStorageMemory final : public CacheStorage
{
public:
    CacheStorageMemory() = default;

    std::optional<CacheRecord> read(const QString& name, CacheScope scope) override;
    void write(const CacheRecord& record, const QString& name, CacheScope scope) override;
    void remove(const QString& name, CacheScope scope) override;
    void removeAll(CacheScope scope) override;

private:
    // A scope has a map once something was written under it.
    std::map<CacheScope, QHash<QString, CacheRecord>> m_records;
};

} // namespace tarnwick
