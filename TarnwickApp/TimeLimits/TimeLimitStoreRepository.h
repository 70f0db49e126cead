#pragma once

#include "TarnwickApp/TimeLimits/TimeLimitRepository.h"
#include "TarnwickInfrastructure/Store/DomainConvertible.h"
#include "TarnwickInfrastructure/Store/SingleDocumentRepository.h"
#include "TarnwickInfrastructure/Store/TimeLimitsStoreEntity.h"

#include <QString>
#include <memory>
#include <optional>

namespace tarnwick {

class Clock;

// The time-limits row read back: the document in "stateJSON", read whole or not at all. Throws
// PersistenceError::missingEntityProperty without it, AppDecodingError for a document that does not read.
template <> struct DomainConversion<TimeLimitsStoreEntity>
{
    using DomainModel = TimeLimitsState;
    static TimeLimitsState toDomain(const TimeLimitsStoreEntity& row);
};

// The time limits in the local store: a single "TimeLimits" row. A document set aside is written as a
// file beside the store file ("TimeLimits-unreadable-<time>.json"), or into `asideFolder` for a store
// that has no file. Main thread only.
class TimeLimitStoreRepository final : public TimeLimitRepository
{
public:
    TimeLimitStoreRepository(
        PersistenceService& persistenceService, const Clock& clock, QString asideFolder = {});
    ~TimeLimitStoreRepository() override;

    std::optional<TimeLimitsStoreEntity> fetchEntity() override;
    void save(const TimeLimitsState& state) override;
    QString setAside(const QByteArray& document) override;

private:
    SingleDocumentRepository<TimeLimitsStoreEntity> m_document;
};

} // namespace tarnwick
