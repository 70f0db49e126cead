#pragma once

#include "TarnwickInfrastructure/Store/DomainConvertible.h"
#include "TarnwickInfrastructure/Store/SingleDocumentRepository.h"
#include "TarnwickInfrastructure/Store/TimeLimitsEntityCD.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitRepository.h"

#include <QString>
#include <memory>
#include <optional>

namespace tarnwick {

class Clock;

// The time-limits row read back: the document in "stateJSON", read whole or not at all. Throws
// PersistenceError::missingEntityProperty without it, AppDecodingError for a document that does not read.
template <> struct DomainConversion<TimeLimitsEntityCD>
{
    using DomainModel = TimeLimitsState;
    static TimeLimitsState toDomain(const TimeLimitsEntityCD& row);
};

// The time limits in the local store: a single "TimeLimits" row. A document set aside is written as a
// file beside the store file ("TimeLimits-unreadable-<time>.json"), or into `asideFolder` for a store
// that has no file. Main thread only.
class TimeLimitRepositoryCD final : public TimeLimitRepository
{
public:
    TimeLimitRepositoryCD(
        PersistenceService& persistenceService, const Clock& clock, QString asideFolder = {});
    ~TimeLimitRepositoryCD() override;

    std::optional<TimeLimitsEntityCD> fetchEntity() override;
    void save(const TimeLimitsState& state) override;
    QString setAside(const QByteArray& document) override;

private:
    SingleDocumentRepository<TimeLimitsEntityCD> m_document;
};

} // namespace tarnwick
