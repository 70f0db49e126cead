#pragma once

#include "TarnwickCore/CacheStorage.h"

#include <QString>
#include <memory>

namespace tarnwick {

class StoreConnection;

// Cache records as rows of a small SQLite store of their own, one row per name and scope. A store
// that cannot be opened is deleted and made anew; when that fails too the storage works without a
// store: reads find nothing and writes are dropped. No failure reaches the caller; each one is
// written as a cache diagnostic. Main thread only.
class StoreCacheStorage final : public CacheStorage
{
public:
    StoreCacheStorage(const QString& storeURL, bool inMemory);
    ~StoreCacheStorage() override;

    bool hasStore() const;

    std::optional<CacheRecord> read(const QString& name, CacheScope scope) override;
    void write(const CacheRecord& record, const QString& name, CacheScope scope) override;
    void remove(const QString& name, CacheScope scope) override;
    void removeAll(CacheScope scope) override;

private:
    std::unique_ptr<StoreConnection> open(const QString& path) const;
    // Runs a write; a failure is reported and leaves nothing behind.
    void change(const QString& sql, const QVariantList& values);

    std::unique_ptr<StoreConnection> m_connection;
};

} // namespace tarnwick
