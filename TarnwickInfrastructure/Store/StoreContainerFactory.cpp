/*
 * Opens the application's store in one of three states: writable on disk, read-only on disk, or in
 * memory. An opening for writing that fails because the disk or folder takes no writes falls back
 * to reading, and the context then receives a callback that repeats the writable opening before a
 * later save. Other failures reach the caller, mostly wrapped as storeLoadFailed. Importing works
 * on a staged copy, which takes the place of the store file only after it has been prepared and
 * checked.
 */
#include "TarnwickInfrastructure/Store/StoreContainerFactory.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/InfrastructureLog.h"
#include "TarnwickInfrastructure/Store/StoreConnection.h"
#include "TarnwickInfrastructure/Store/StoreContainer.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreFiles.h"
#include "TarnwickInfrastructure/Store/StoreModel.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarnwick {

namespace {

QString importRefusedDetails()
{
    return QStringLiteral("The store to import can't be opened with this model");
}

QString loadFailedDetails()
{
    return QStringLiteral("Failed to load stores");
}

// What a log names of a failed opening: the database's own words, not the line the user reads.
QString openingFailureText(const std::exception_ptr& error)
{
    // Rethrowing is the way to get the type back out of an exception_ptr; a PersistenceError is
    // matched first because its details carry the database's text.
    try {
        std::rethrow_exception(error);
    } catch (const PersistenceError& e) {
        return e.details();
    } catch (...) {
        return describeError(error);
    }
}

// Opens the store at `path` for writing, creating it (and its folder) when there is none.
std::unique_ptr<StoreConnection> openStoreForWriting(
    const StoreModel& model, const QString& path, bool migrate, const StoreContainerFactory::DiskAccess& disk)
{
    // The store holds the owner's address: its folder and files are this user's only.
    if (disk.makePrivateFolder)
        disk.makePrivateFolder(QFileInfo(path).absolutePath());
    else
        storefiles::makePrivateFolder(QFileInfo(path).absolutePath());
    // This runs before the try block, so a FileSystemError from the folder or file step leaves
    // unwrapped. The result is true only when this call made the file, which later decides whether
    // it may be removed.
    const bool createdFile
        = disk.createPrivateFile ? disk.createPrivateFile(path) : storefiles::createPrivateFile(path);
    // An empty file left behind would pass for a store and keep an older one from being imported.
    const auto discardEmptyFile = [&] {
        // A file that existed before this call is kept even when empty, and so is a new one that
        // already holds bytes.
        if (createdFile && QFileInfo(path).size() == 0)
            storefiles::removeQuietly(path);
    };
    try {
        auto connection = std::make_unique<StoreConnection>(path);
        StoreModel::PrepareOptions options;
        options.migrate = migrate;
        model.prepare(*connection, options);
        const QString mode = connection->scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString();
        if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            throw SqlError(QStringLiteral("The store cannot use a write-ahead log"));
        return connection;
    } catch (const PersistenceError&) {
        // Already a PersistenceError, so it goes on unchanged instead of being wrapped a second
        // time.
        discardEmptyFile();
        throw;
    } catch (...) {
        discardEmptyFile();
        throw PersistenceError::storeLoadFailed(std::current_exception(), loadFailedDetails());
    }
}

// Opens the store at `path` without writing anything beside it. SQLite reads a write-ahead-log
// store read-only only where it can keep its shared-memory file; elsewhere the file is read alone.
std::unique_ptr<StoreConnection> openStoreForReading(const StoreModel& model, const QString& path)
{
    // A read-only opening can neither upgrade nor create tables, so migration is off and a store
    // must already be there.
    StoreModel::PrepareOptions options;
    options.migrate = false;
    options.requireExistingStore = true;
    try {
        auto connection = std::make_unique<StoreConnection>(path, StoreConnection::Access::readOnly);
        model.prepare(*connection, options);
        return connection;
    } catch (const SqlError&) {
        // Second attempt, made only after an SqlError. Immutable access makes SQLite ignore the
        // write-ahead log, so changes still waiting in that log are not seen. Whatever this
        // attempt throws goes to the caller.
        auto connection = std::make_unique<StoreConnection>(path, StoreConnection::Access::immutable);
        model.prepare(*connection, options);
        return connection;
    }
}

} // namespace

StoreContainerFactory::StoreContainerFactory(QString modelName, QString storeName,
    std::optional<QString> directory, bool enableAutoMigration, bool inMemory)
    : m_modelName(std::move(modelName))
    , m_storeName(std::move(storeName))
    , m_directory(std::move(directory))
    , m_enableAutoMigration(enableAutoMigration)
    , m_inMemory(inMemory)
{ }

QString StoreContainerFactory::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString StoreContainerFactory::storeURL() const
{
    // A store named "main" in folder "/data" gives "/data/main.sqlite".
    return QDir(m_directory.value_or(defaultDirectory())).filePath(m_storeName + QStringLiteral(".sqlite"));
}

bool StoreContainerFactory::storeExists() const
{
    // Tests only for a regular file, so a folder of that name does not count and a file that
    // cannot be opened as a store does.
    return QFileInfo(storeURL()).isFile();
}

// Tries the writable opening first and falls back to reading only for failures that
// storeWriteProblemOf recognises. A damaged or foreign file therefore surfaces as an error and is
// not hidden behind an empty store.
std::shared_ptr<PersistenceContainer> StoreContainerFactory::makeContainer()
{
    const StoreModel& model = StoreModel::load(m_modelName);
    // The in-memory branch returns or throws before the store path is worked out, so it leaves the
    // disk alone.
    if (m_inMemory) {
        try {
            auto connection = std::make_unique<StoreConnection>(StoreConnection::inMemoryPath());
            StoreModel::PrepareOptions options;
            options.migrate = m_enableAutoMigration;
            model.prepare(*connection, options);
            return std::make_shared<StoreContainer>(std::make_unique<StoreContext>(std::move(connection)));
        } catch (const PersistenceError&) {
            throw;
        } catch (...) {
            throw PersistenceError::storeLoadFailed(std::current_exception(), loadFailedDetails());
        }
    }
    const QString path = storeURL();
    // Captures copies, not this, because the context keeps the callback and may call it after the
    // factory is gone. The model is looked up again by name for the same reason.
    StoreContext::Reopen reopen
        = [modelName = m_modelName, path, migrate = m_enableAutoMigration, disk = m_diskAccess] {
              return openStoreForWriting(StoreModel::load(modelName), path, migrate, disk);
          };
    std::optional<StoreWriteProblem> problem;
    try {
        // The first opening goes through the same callback as later retries, so both follow
        // identical steps.
        return std::make_shared<StoreContainer>(std::make_unique<StoreContext>(reopen()));
    } catch (...) {
        // An empty result means the failure has nothing to do with writing, and the original
        // exception continues.
        problem = storeWriteProblemOf(std::current_exception());
        if (!problem)
            throw;
        qCWarning(lcInfrastructure).noquote() << "The store cannot be written; it is opened for reading only:"
                                              << openingFailureText(std::current_exception());
    }
    // What the store holds is still loaded: a running session it keeps is enforced all the same.
    std::unique_ptr<StoreConnection> connection;
    try {
        // With no file on disk there is nothing to read, so an empty in-memory store stands in
        // until a retry succeeds.
        connection = QFileInfo(path).isFile()
            ? openStoreForReading(model, path)
            : std::make_unique<StoreConnection>(StoreConnection::inMemoryPath());
        // openStoreForReading has already prepared its connection; only the in-memory one still
        // needs its tables.
        if (connection->filePath() == StoreConnection::inMemoryPath())
            model.prepare(*connection, {});
    } catch (const PersistenceError&) {
        throw;
    } catch (...) {
        throw PersistenceError::storeLoadFailed(std::current_exception(), loadFailedDetails());
    }
    auto context = std::make_unique<StoreContext>(std::move(connection));
    // The problem is set before the container is handed out, so its owner can read it at once. No
    // listener is registered yet, so none is called.
    context->setNotWritable(*problem, std::move(reopen));
    return std::make_shared<StoreContainer>(std::move(context));
}

// Ignores the factory's in-memory and migration settings, and records no write problem, so saves
// into this store go through normally.
std::shared_ptr<PersistenceContainer> StoreContainerFactory::makeEmptyContainer()
{
    const StoreModel& model = StoreModel::load(m_modelName);
    try {
        auto connection = std::make_unique<StoreConnection>(StoreConnection::inMemoryPath());
        model.prepare(*connection, {});
        return std::make_shared<StoreContainer>(std::make_unique<StoreContext>(std::move(connection)));
    } catch (const PersistenceError&) {
        throw;
    } catch (...) {
        throw PersistenceError::storeLoadFailed(std::current_exception(), loadFailedDetails());
    }
}

// Works in the order copy, upgrade, check, replace. An error at any step before the replacement
// leaves the current store file as it was.
void StoreContainerFactory::importStore(const QString& sourcePath)
{
    const StoreModel& model = StoreModel::load(m_modelName);
    if (!QFileInfo(sourcePath).isFile()) {
        throw PersistenceError::storeLoadFailed(
            std::make_exception_ptr(
                FileSystemError(QStringLiteral("No store at"), QFileInfo(sourcePath).fileName())),
            importRefusedDetails());
    }
    const QString target = storeURL();
    storefiles::makePrivateFolder(QFileInfo(target).absolutePath());

    // The source is upgraded in a copy beside the target, so neither is touched until the copy is
    // known to be good.
    const QString staging = storefiles::stagingPath(target);
    try {
        storefiles::copy(sourcePath, staging);
        try {
            // The connection lives only inside this inner block, so it is destroyed before the
            // staged file is moved over the target.
            StoreConnection connection(staging);
            StoreModel::PrepareOptions options;
            options.requireExistingStore = true;
            model.prepare(connection, options);
            // Folds the write-ahead log into the file, which then stands alone.
            connection.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
            // SQLite answers "ok" when it finds nothing wrong; other text describes the damage and
            // goes into the error.
            const QString check = connection.scalar(QStringLiteral("PRAGMA quick_check")).toString();
            if (check != QLatin1String("ok"))
                throw StoreFormatError(QStringLiteral("The store is damaged: ") + check);
        } catch (const FileSystemError&) {
            // Disk trouble stays a FileSystemError, so it is not reported as a fault of the
            // source.
            throw;
        } catch (...) {
            throw PersistenceError::storeLoadFailed(std::current_exception(), importRefusedDetails());
        }
        storefiles::replace(staging, target);
    } catch (...) {
        // Reached from a failed copy, check or replacement alike, so no staged file is meant to
        // remain beside the store.
        storefiles::removeQuietly(staging);
        throw;
    }
}

} // namespace tarnwick
