#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/AppGroups/AppGroupRepository.h"
#include "TarnwickInfrastructure/Store/AppGroupStoreEntity.h"
#include "TarnwickInfrastructure/Store/DomainConvertible.h"
#include "TarnwickInfrastructure/Store/StoreRepository.h"
#include "TarnwickInfrastructure/Store/UnreadableRowReporter.h"

#include <memory>
#include <optional>

namespace tarnwick {

class AnalyticsHub;
class Clock;

// An app-group row read back. Required: id, name, blockType ("allow" or "block", exactly) and
// appsJSON; websites that cannot be read are an empty list and missing timestamps an invalid time (the
// repository reads them as its clock's time).
template <> struct DomainConversion<AppGroupStoreEntity>
{
    using DomainModel = AppGroup;
    static AppGroup toDomain(const AppGroupStoreEntity& row);
};

// The app groups in the local store, one "AppGroup" row per group. A row that cannot be read is left
// out of fetchAll (reported once to analytics) and left as it is in the store. A store that fails a
// read gives PersistenceError, never a shorter list. Main thread only.
class AppGroupStoreRepository final : public StoreRepository, public AppGroupRepository
{
public:
    AppGroupStoreRepository(
        PersistenceService& persistenceService, AnalyticsHub& analytics, const Clock& clock);
    ~AppGroupStoreRepository() override;

    QList<AppGroup> fetchAll() override;
    void save(const AppGroup& group) override;
    void remove(const QUuid& id) override;
    bool contains(const QUuid& id) override;

    std::optional<AppGroupStoreEntity> findEntity(const QUuid& id);

    static AppGroupStoreEntity toEntity(const AppGroup& group);

private:
    UnreadableRowReporter m_unreadableRows;
    const Clock& m_clock;
};

} // namespace tarnwick
