#include "Tarnwick_Mac/AppGroups/AppGroupRepositoryCD.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Uuid.h"
#include "Tarnwick_Mac/AppGroups/StoredLists.h"

#include <QDateTime>

namespace tarnwick {
namespace {

const QString appGroupModelName = QStringLiteral("AppGroupModel");

} // namespace

AppGroup DomainConversion<AppGroupEntityCD>::toDomain(const AppGroupEntityCD& row)
{
    if (!row.id)
        throw PersistenceError::missingEntityProperty(appGroupModelName, QStringLiteral("id"));
    if (!row.name)
        throw PersistenceError::missingEntityProperty(appGroupModelName, QStringLiteral("name"));
    if (!row.blockType)
        throw PersistenceError::missingEntityProperty(appGroupModelName, QStringLiteral("blockType"));
    // Absent and unknown block types are told apart: no value is a missing property, while
    // unrecognised text is an invalid one and the error carries that text.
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
    // Takes the optional as it is, since a group may lack websites; appsJSON may be dereferenced
    // only because it was checked above.
    group.websites = StoredLists::decodeStringArray(row.websitesJSON);
    group.apps = StoredLists::decodeApps(*row.appsJSON);
    group.blocksWebsites = row.blocksWebsites;
    // Left invalid here; the repository fills in its clock's time.
    group.createdAt = row.createdAt.value_or(QDateTime());
    group.updatedAt = row.updatedAt.value_or(QDateTime());
    return group;
}

AppGroupRepositoryCD::AppGroupRepositoryCD(
    PersistenceService& persistenceService, AnalyticsHub& analytics, const Clock& clock)
    : CoreDataRepository(persistenceService)
    , m_unreadableRows(analytics)
    , m_clock(clock)
{ }

AppGroupRepositoryCD::~AppGroupRepositoryCD() = default;

std::optional<AppGroupEntityCD> AppGroupRepositoryCD::findEntity(const QUuid& id)
{
    return read([&](StoreContext& store) { return store.fetchById<AppGroupEntityCD>(id); });
}

bool AppGroupRepositoryCD::contains(const QUuid& id)
{
    return findEntity(id).has_value();
}

QList<AppGroup> AppGroupRepositoryCD::fetchAll()
{
    auto groups = read([&](StoreContext& store) {
        return m_unreadableRows.fetch<AppGroupEntityCD>(store, FetchRequest {});
    });
    // Repaired on reading only; written back with the group's next save.
    const QDateTime now = m_clock.now();
    // One clock reading serves the whole list, so all times filled in by one fetch are equal. Each
    // time is repaired on its own: a valid createdAt stays even if updatedAt is missing.
    for (AppGroup& group : groups) {
        if (!group.createdAt.isValid())
            group.createdAt = now;
        if (!group.updatedAt.isValid())
            group.updatedAt = now;
    }
    return QList<AppGroup>(groups.begin(), groups.end());
}

AppGroupEntityCD AppGroupRepositoryCD::toEntity(const AppGroup& group)
{
    AppGroupEntityCD row;
    row.id = group.id;
    row.name = group.name;
    // Must write the text that appGroupBlockingTypeFromString reads back, or the saved row becomes
    // unreadable.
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
    // Qualified because save(const AppGroup&) hides the base class's save() in this class.
    CoreDataRepository::save();
}

void AppGroupRepositoryCD::remove(const QUuid& id)
{
    // An unknown id is an error, not a silent success.
    if (!findEntity(id))
        throw PersistenceError::recordNotFound(
            QStringLiteral("AppGroupEntityCD"), uuidString(id), QStringLiteral("id"));
    context().deleteById<AppGroupEntityCD>(id);
    CoreDataRepository::save();
}

} // namespace tarnwick
