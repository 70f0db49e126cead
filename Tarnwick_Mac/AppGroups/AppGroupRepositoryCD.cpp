#include "Tarnwick_Mac/AppGroups/AppGroupRepositoryCD.h"

#include <QDateTime>

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Uuid.h"
#include "Tarnwick_Mac/AppGroups/StoredLists.h"

namespace tarnwick {
namespace {

const QString modelName = QStringLiteral("AppGroupModel");

} // namespace

AppGroup DomainConversion<AppGroupEntityCD>::toDomain(const AppGroupEntityCD& row)
{
    if (!row.id)
        throw PersistenceError::missingEntityProperty(modelName, QStringLiteral("id"));
    if (!row.name)
        throw PersistenceError::missingEntityProperty(modelName, QStringLiteral("name"));
    if (!row.blockType)
        throw PersistenceError::missingEntityProperty(modelName, QStringLiteral("blockType"));
    const auto blockType = appGroupBlockingTypeFromString(*row.blockType);
    if (!blockType)
        throw PersistenceError::invalidEntityProperty(modelName, QStringLiteral("blockType"), *row.blockType);
    if (!row.appsJSON)
        throw PersistenceError::missingEntityProperty(modelName, QStringLiteral("appsJSON"));

    AppGroup group;
    group.id = *row.id;
    group.name = *row.name;
    group.blockType = *blockType;
    group.websites = StoredLists::decodeStringArray(row.websitesJSON);
    group.apps = StoredLists::decodeApps(*row.appsJSON);
    group.blocksWebsites = row.blocksWebsites;
    // Repaired on reading only; written back with the group's next save.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    group.createdAt = row.createdAt.value_or(now);
    group.updatedAt = row.updatedAt.value_or(now);
    return group;
}

AppGroupRepositoryCD::AppGroupRepositoryCD(PersistenceService& persistenceService,
                                           AnalyticsHub& analytics)
    : CoreDataRepository(persistenceService)
    , m_unreadableRows(analytics)
{
}

AppGroupRepositoryCD::~AppGroupRepositoryCD() = default;

std::optional<AppGroupEntityCD> AppGroupRepositoryCD::findEntity(const QUuid& id)
{
    return context().fetchById<AppGroupEntityCD>(id);
}

bool AppGroupRepositoryCD::contains(const QUuid& id)
{
    return findEntity(id).has_value();
}

QList<AppGroup> AppGroupRepositoryCD::fetchAll()
{
    const auto groups = m_unreadableRows.fetch<AppGroupEntityCD>(context(), FetchRequest {});
    return QList<AppGroup>(groups.begin(), groups.end());
}

AppGroupEntityCD AppGroupRepositoryCD::toEntity(const AppGroup& group)
{
    AppGroupEntityCD row;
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

void AppGroupRepositoryCD::save(const AppGroup& group)
{
    // Every attribute is rewritten, so the row mirrors the group last saved.
    context().upsert(toEntity(group));
    CoreDataRepository::save();
}

void AppGroupRepositoryCD::remove(const QUuid& id)
{
    if (!findEntity(id))
        throw PersistenceError::recordNotFound(QStringLiteral("AppGroupEntityCD"), uuidString(id), QStringLiteral("id"));
    context().deleteById<AppGroupEntityCD>(id);
    CoreDataRepository::save();
}

} // namespace tarnwick
