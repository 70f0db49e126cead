#pragma once

#include "TarnwickAuth/PersistenceContainerFactory.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

// Knows where the application's store lives and how to open it. The store file is storeName +
// ".sqlite" in `directory`; it is kept in write-ahead-log mode.
class StoreContainerFactory final : public PersistenceContainerFactory
{
public:
    // The file work done before the store is opened for writing. Tests put a failing one in its place
    // to stand for a full disk or a read-only folder, which rights alone cannot make for every user.
    struct DiskAccess
    {
        // Throws FileSystemError.
        std::function<void(const QString& folder)> makePrivateFolder;
        // Throws FileSystemError; true when the file was made.
        std::function<bool(const QString& file)> createPrivateFile;
    };

    StoreContainerFactory(QString modelName, QString storeName, std::optional<QString> directory,
        bool enableAutoMigration, bool inMemory);

    const QString& modelName() const { return m_modelName; }
    const QString& storeName() const { return m_storeName; }
    const std::optional<QString>& directory() const { return m_directory; }
    bool enableAutoMigration() const { return m_enableAutoMigration; }
    bool inMemory() const { return m_inMemory; }
    void setDiskAccess(DiskAccess access) { m_diskAccess = std::move(access); }

    // The folder used when none is given: the application's data folder.
    static QString defaultDirectory();
    // The store file, in the given or the default folder.
    QString storeURL() const;

    // Opens the store, creating it (and its folder) when there is none and upgrading an older one.
    // Throws PersistenceError::storeLoadFailed ("Failed to load stores") for a file that is not a
    // store of this model or was written by a newer version; FileSystemError when the folder cannot
    // be made for another reason than the ones below.
    //
    // A store whose disk is full or whose folder takes no writes is opened for reading only (an empty
    // one in memory when there is no file yet), so what it holds is still loaded and enforced; its
    // saves fail with PersistenceError::storeNotWritable until the store can be opened for writing
    // again, which each save tries.
    std::shared_ptr<PersistenceContainer> makeContainer() override;
    // An empty store of the same model, in memory. Throws storeLoadFailed when the model is unusable.
    std::shared_ptr<PersistenceContainer> makeEmptyContainer() override;

    // Whether a file exists at the store location (on disk, also for an in-memory factory).
    bool storeExists() const;

    // Replaces the store with a copy of the store at `sourcePath`, upgraded to the current model.
    // The source files are left as they were. A source that is not a store of this model, or was
    // written by a newer version, is refused with storeLoadFailed before the destination is touched.
    // Only to be used while no container of this store is loaded.
    void importStore(const QString& sourcePath);

private:
    QString m_modelName;
    QString m_storeName;
    std::optional<QString> m_directory;
    bool m_enableAutoMigration;
    bool m_inMemory;
    DiskAccess m_diskAccess;
};

} // namespace tarnwick
