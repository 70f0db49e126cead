#include "Tarnwick_Mac/TimeLimits/TimeLimitRepositoryCD.h"

#include "TarnwickCore/CoreErrors.h"

namespace tarnwick {

TimeLimitsState DomainConversion<TimeLimitsEntityCD>::toDomain(const TimeLimitsEntityCD& row)
{
    // Throws rather than returning an empty state, which would look like having no limits.
    if (!row.stateJSON)
        throw PersistenceError::missingEntityProperty(
            QStringLiteral("TimeLimitsModel"), QStringLiteral("stateJSON"));
    return TimeLimitsState::fromJson(*row.stateJSON);
}

TimeLimitRepositoryCD::TimeLimitRepositoryCD(
    PersistenceService& persistenceService, const Clock& clock, QString asideFolder)
    : m_document(persistenceService, clock, QStringLiteral("time-limit"), std::move(asideFolder))
{ }

TimeLimitRepositoryCD::~TimeLimitRepositoryCD() = default;

std::optional<TimeLimitsEntityCD> TimeLimitRepositoryCD::fetchEntity()
{
    return m_document.fetchRow();
}

void TimeLimitRepositoryCD::save(const TimeLimitsState& state)
{
    // The whole state is written each time, so a caller must pass all limits, not only the changed
    // ones.
    m_document.saveDocument(state.toJson());
}

QString TimeLimitRepositoryCD::setAside(const QByteArray& document)
{
    return m_document.setAside(document);
}

} // namespace tarnwick
