#include "TarnwickApp/AppGroups/AppGroupStoreRepository.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/AppGroups/StoredLists.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Uuid.h"

#include <QDateTime>

namespace tarnwick {
namespace {

const QString appGroupModelName = QStringLiteral("AppGroupModel");

} // namespace

AppGroup DomainConversion<AppGroupStoreEntity>::toDomain(const AppGroupStoreEntity& row)
{
    // The required attributes are checked before any is dereferenced, and each failure names the
    // attribute at fault. The block type can fail in two ways: absent, or present with text that
    // matches no known type, in which case the text is reported too.
    if (!row.id)
        throw PersistenceError::missingEntityProperty(appGroupModelName, QStringLiteral("id"));
    if (!row.name)
        throw PersistenceError::missingEntityProperty(appGroupModelName, QStringLiteral("name"));
    if (!row.blockType)
        throw PersistenceError::missingEntityProperty(appGroupModelName, QStringLiteral("blockType"));
    const auto blockType = appGroupBlockingTypeFromString(*row.blockType);
    if (!blockType)
        throw PersistenceError::invalidEntityProperty(
            appGroupModelName, QStringLiteral("blockType"), *row.blockType);
    if (!row.appsJSON)
        throw PersistenceError::missingEntityProperty(appGroupModelName, QStringLiteral("appsJSON"));

    AppGroup group;
    group.id = *row.id;
    group.name = *row.name;
    group.blockType = *blockType;
    // Passed on without a check for absence, unlike appsJSON, because a group remains usable
    // without its websites.
    group.websites = StoredLists::decodeStringArray(row.websitesJSON);
    group.apps = StoredLists::decodeApps(*row.appsJSON);
    group.blocksWebsites = row.blocksWebsites;
    // Left invalid here; the repository fills in its clock's time.
    group.createdAt = row.createdAt.value_or(QDateTime());
    group.updatedAt = row.updatedAt.value_or(QDateTime());
    return group;
}

AppGroupStoreRepository::AppGroupStoreRepository(
    PersistenceService& persistenceService, AnalyticsHub& analytics, const Clock& clock)
    : StoreRepository(persistenceService)
    , m_unreadableRows(analytics)
    , m_clock(clock)
{ }

AppGroupStoreRepository::~AppGroupStoreRepository() = default;

std::optional<AppGroupStoreEntity> AppGroupStoreRepository::findEntity(const QUuid& id)
{
    return read([&](StoreContext& store) { return store.fetchById<AppGroupStoreEntity>(id); });
}

bool AppGroupStoreRepository::contains(const QUuid& id)
{
    return findEntity(id).has_value();
}

QList<AppGroup> AppGroupStoreRepository::fetchAll()
{
    auto groups = read([&](StoreContext& store) {
        return m_unreadableRows.fetch<AppGroupStoreEntity>(store, FetchRequest {});
    });
    // Repaired on reading only; written back with the group's next save.
    const QDateTime now = m_clock.now();
    // All repairs in one fetch share a single time, so rows without a creation date tie when
    // sorted. Until such a row is saved, every fetch gives it a newer time.
    for (AppGroup& group : groups) {
        if (!group.createdAt.isValid())
            group.createdAt = now;
        if (!group.updatedAt.isValid())
            group.updatedAt = now;
    }
    return QList<AppGroup>(groups.begin(), groups.end());
}

AppGroupStoreEntity AppGroupStoreRepository::toEntity(const AppGroup& group)
{
    AppGroupStoreEntity row;
    row.id = group.id;
    row.name = group.name;
    row.blockType = toString(group.blockType);
    row.appsJSON = StoredLists::encodeApps(group.apps);
    row.websitesJSON = StoredLists::encodeStrings(group.websites);
    row.blocksWebsites = group.blocksWebsites;
    row.createdAt = group.createdAt;
    row.updatedAt = group.updatedAt;
    return row;
}

void AppGroupStoreRepository::save(const AppGroup& group)
{
    // Every attribute is rewritten, so the row mirrors the group last saved.
    context().upsert(toEntity(group));
    // The qualified name is needed because the save declared in this class hides the base class's
    // version, which takes no argument.
    StoreRepository::save();
}

void AppGroupStoreRepository::remove(const QUuid& id)
{
    // The lookup turns an unknown id into the recordNotFound error that the interface promises. As
    // it does not convert the row, an unreadable group can still be deleted.
    if (!findEntity(id))
        throw PersistenceError::recordNotFound(
            QStringLiteral("AppGroupEntityCD"), uuidString(id), QStringLiteral("id"));
    context().deleteById<AppGroupStoreEntity>(id);
    StoreRepository::save();
}

} // namespace tarnwick
