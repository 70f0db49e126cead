#pragma once

#include "TarnwickApp/Schedules/ScheduleRepository.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickInfrastructure/Store/DomainConvertible.h"
#include "TarnwickInfrastructure/Store/ScheduleStoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreRepository.h"
#include "TarnwickInfrastructure/Store/UnreadableRowReporter.h"

#include <memory>
#include <optional>

namespace tarnwick {

class AnalyticsHub;

// A schedule row read back. Required: id and groupId. Weekdays that cannot be read are an empty set
// and are taken as stored otherwise; a missing creation time stays invalid here and is filled in by
// the repository with the time of reading.
template <> struct DomainConversion<ScheduleStoreEntity>
{
    using DomainModel = SessionSchedule;
    static SessionSchedule toDomain(const ScheduleStoreEntity& row);
};

// The schedules in the local store, one "Schedule" row each. A row that cannot be read is left out
// of fetchAll (reported once to analytics) and left as it is in the store. Main thread only.
class ScheduleStoreRepository final : public StoreRepository, public ScheduleRepository
{
public:
    ScheduleStoreRepository(
        PersistenceService& persistenceService, AnalyticsHub& analytics, const Clock& clock);
    ~ScheduleStoreRepository() override;

    QList<SessionSchedule> fetchAll() override;
    void save(const SessionSchedule& schedule) override;
    void remove(const QUuid& id) override;

    std::optional<ScheduleStoreEntity> fetchEntity(const QUuid& id);

    static ScheduleStoreEntity toEntity(const SessionSchedule& schedule);
    // The weekdays as a compact JSON array in ascending order, e.g. "[2,4,6]".
    static QString encodeWeekdays(const QSet<qint64>& weekdays);
    // Absent text, or text that is not a JSON array of integers, is an empty set.
    static QSet<qint64> decodeWeekdays(const std::optional<QString>& text);

private:
    const Clock& m_clock;
    UnreadableRowReporter m_unreadableRows;
};

} // namespace tarnwick
