/*
 * Keeps the berry bush by handing each call to one single-document repository. State is turned
 * into JSON on saving, while fetching returns the row entity as the repository gives it.
 */
#include "TarnwickApp/Garden/BerryStoreRepository.h"

namespace tarnwick {

BerryStoreRepository::BerryStoreRepository(
    PersistenceService& persistenceService, const Clock& clock, QString asideFolder)
    : m_document(persistenceService, clock, QStringLiteral("berry-bush"), std::move(asideFolder))
{ }

BerryStoreRepository::~BerryStoreRepository() = default;

std::optional<BerryBushStoreEntity> BerryStoreRepository::fetchBushEntity()
{
    return m_document.fetchRow();
}

void BerryStoreRepository::save(const BerryBushState& state)
{
    m_document.saveDocument(state.toJson());
}

QString BerryStoreRepository::setAside(const QByteArray& document)
{
    return m_document.setAside(document);
}

} // namespace tarnwick
