#pragma once

#include "TarnwickInfrastructure/Store/AppGroupEntityCD.h"
#include "TarnwickInfrastructure/Store/CoreDataRepository.h"
#include "TarnwickInfrastructure/Store/DomainConvertible.h"
#include "TarnwickInfrastructure/Store/UnreadableRowReporter.h"
#include "Tarnwick_Mac/AppGroups/AppGroup.h"
#include "Tarnwick_Mac/AppGroups/AppGroupRepository.h"

#include <memory>
#include <optional>

namespace tarnwick {

class AnalyticsHub;
class Clock;

// An app-group row read back. Required: id, name, blockType ("allow" or "block", exactly) and
// appsJSON; websites that cannot be read are an empty list and missing timestamps an invalid time (the
// repository reads them as its clock's time).
template <> struct DomainConversion<AppGroupEntityCD>
{
    using DomainModel = AppGroup;
    static AppGroup toDomain(const AppGroupEntityCD& row);
};

// The app groups in the local store, one "AppGroup" row per group. A row that cannot be read is left
// out of fetchAll (reported once to analytics) and left as it is in the store. A store that fails a
// read gives PersistenceError, never a shorter list. Main thread only.
class AppGroupRepositoryCD final : public CoreDataRepository, public AppGroupRepository
{
public:
    AppGroupRepositoryCD(PersistenceService& persistenceService, AnalyticsHub& analytics, const Clock& clock);
    ~AppGroupRepositoryCD() override;

    QList<AppGroup> fetchAll() override;
    void save(const AppGroup& group) override;
    void remove(const QUuid& id) override;
    bool contains(const QUuid& id) override;

    std::optional<AppGroupEntityCD> findEntity(const QUuid& id);

    static AppGroupEntityCD toEntity(const AppGroup& group);

private:
    UnreadableRowReporter m_unreadableRows;
    const Clock& m_clock;
};

} // namespace tarnwick
