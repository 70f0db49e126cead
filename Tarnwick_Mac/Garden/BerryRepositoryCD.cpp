/*
 * Keeps the berry bush as one JSON document by forwarding to a shared single-document repository.
 * Saving turns the state into JSON first, while fetching hands back the stored row, leaving its
 * reading to the caller.
 */
#include "Tarnwick_Mac/Garden/BerryRepositoryCD.h"

namespace tarnwick {

BerryRepositoryCD::BerryRepositoryCD(
    PersistenceService& persistenceService, const Clock& clock, QString asideFolder)
    : m_document(persistenceService, clock, QStringLiteral("berry-bush"), std::move(asideFolder))
{ }

BerryRepositoryCD::~BerryRepositoryCD() = default;

std::optional<BerryBushEntityCD> BerryRepositoryCD::fetchBushEntity()
{
    return m_document.fetchRow();
}

void BerryRepositoryCD::save(const BerryBushState& state)
{
    m_document.saveDocument(state.toJson());
}

QString BerryRepositoryCD::setAside(const QByteArray& document)
{
    return m_document.setAside(document);
}

} // namespace tarnwick
