#pragma once

#include "TarnwickCore/CacheStorage.h"

#include <QString>

namespace tarnwick {

// Keeps each record as one file: <directory>/<scope>/<escaped name>.cache holding the payload bytes
// exactly, dated by the file's modification time. Writes are atomic; nothing is held in memory.
class CacheStorageFile final : public CacheStorage
{
public:
    // Touches nothing on disk until the first write.
    explicit CacheStorageFile(QString directory);

    // "AppCache" in the user's caches folder.
    static QString defaultDirectory();

    // Letters, marks and digits of any script and "-", "_", "." stay; every other character becomes
    // its UTF-8 bytes as "%XX". The result never contains "/" or NUL, and with the ".cache" suffix
    // it is never "." or "..", so no name can leave its scope folder.
    static QString escapeName(const QString& name);

    QString filePath(const QString& name, CacheScope scope) const;
    QString scopeDirectory(CacheScope scope) const;
    const QString& directory() const { return m_directory; }

    std::optional<CacheRecord> read(const QString& name, CacheScope scope) override;
    void write(const CacheRecord& record, const QString& name, CacheScope scope) override;
    void remove(const QString& name, CacheScope scope) override;
    void removeAll(CacheScope scope) override;

private:
    QString m_directory;
};

} // namespace tarnwick
