#include "TarnwickApp/TimeLimits/TimeLimitStoreRepository.h"

#include "TarnwickCore/CoreErrors.h"

namespace tarnwick {

TimeLimitsState DomainConversion<TimeLimitsStoreEntity>::toDomain(const TimeLimitsStoreEntity& row)
{
    // A row without its JSON raises an error, so it can't pass for a state with no limits.
    if (!row.stateJSON)
        throw PersistenceError::missingEntityProperty(
            QStringLiteral("TimeLimitsModel"), QStringLiteral("stateJSON"));
    return TimeLimitsState::fromJson(*row.stateJSON);
}

TimeLimitStoreRepository::TimeLimitStoreRepository(
    PersistenceService& persistenceService, const Clock& clock, QString asideFolder)
    : m_document(persistenceService, clock, QStringLiteral("time-limit"), std::move(asideFolder))
{ }

TimeLimitStoreRepository::~TimeLimitStoreRepository() = default;

std::optional<TimeLimitsStoreEntity> TimeLimitStoreRepository::fetchEntity()
{
    return m_document.fetchRow();
}

void TimeLimitStoreRepository::save(const TimeLimitsState& state)
{
    m_document.saveDocument(state.toJson());
}

QString TimeLimitStoreRepository::setAside(const QByteArray& document)
{
    return m_document.setAside(document);
}

} // namespace tarnwick
