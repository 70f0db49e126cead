#include "TarnwickInfrastructure/Store/StoreContainer.h"

#include "TarnwickAuth/ProfilePictureRules.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/Store/AppMetadataStoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace tarnwick {

StoreContainer::StoreContainer(std::unique_ptr<StoreContext> viewContext)
    : m_viewContext(std::move(viewContext))
{ }

StoreContainer::~StoreContainer() = default;

std::optional<QString> StoreContainer::storeFilePath() const
{
    if (!m_viewContext->isOpen())
        return std::nullopt;
    const QString path = m_viewContext->filePath();
    if (path.isEmpty() || path == StoreConnection::inMemoryPath())
        return std::nullopt;
    return path;
}

QCoro::Task<void> StoreContainer::save()
{
    m_viewContext->save();
    co_return;
}

QCoro::Task<void> StoreContainer::destroy()
{
    // Its files could not be removed, and a closed store would leave nothing to read until a restart.
    if (m_viewContext->writeProblem() == StoreWriteProblem::readOnly)
        throw PersistenceError::storeNotWritable(StoreWriteProblem::readOnly);
    const std::optional<QString> path = storeFilePath();
    m_viewContext->close();
    if (path)
        storefiles::remove(*path);
    co_return;
}

QCoro::Task<std::optional<AppMetadata>> StoreContainer::fetchAppMetadata()
{
    FetchRequest request;
    request.limit = 1;
    // Stores written before the owner row was kept unique may hold several: the newest is the owner.
    request.ascending = false;
    const auto rows = m_viewContext->fetch<AppMetadataStoreEntity>(request);
    if (rows.empty())
        co_return std::nullopt;
    const AppMetadataStoreEntity& row = rows.front();
    co_return AppMetadata { Account::fromStoreMetadata(
        row.currentUserId, row.currentUserEmail, ProfilePictureRules::defaultAvatarPath()) };
}

QCoro::Task<AppMetadata> StoreContainer::saveAppMetadata(Account owner)
{
    AppMetadataStoreEntity row;
    row.id = QUuid::createUuid();
    row.currentUserId = owner.id;
    row.currentUserEmail = owner.email;
    // Both steps go into the same transaction: the old owner is never lost without the new one.
    m_viewContext->deleteAll<AppMetadataStoreEntity>();
    m_viewContext->insert(row);
    m_viewContext->save();
    co_return AppMetadata { Account::fromStoreMetadata(
        row.currentUserId, row.currentUserEmail, ProfilePictureRules::defaultAvatarPath()) };
}

QCoro::Task<void> StoreContainer::exportStore(QString destination)
{
    m_viewContext->save();
    if (!storeFilePath())
        throw PersistenceError::noContainerLoaded(QStringLiteral("Cannot export the store"));
    const QString staging = storefiles::stagingPath(destination);
    storefiles::remove(staging);
    try {
        // The copy holds what the store holds: this user only. VACUUM INTO fills an empty file.
        storefiles::createPrivateFile(staging);
        // VACUUM INTO writes a consistent copy that already holds what the write-ahead log holds.
        m_viewContext->connection().exec(QStringLiteral("VACUUM INTO ?"), { staging });
        {
            StoreConnection copy(staging);
            copy.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        storefiles::replace(staging, destination);
    } catch (...) {
        storefiles::removeQuietly(staging);
        throw;
    }
    co_return;
}

} // namespace tarnwick
