#pragma once

#include "TarnwickApp/Garden/BerryRepository.h"
#include "TarnwickInfrastructure/Store/SingleDocumentRepository.h"

#include <QString>
#include <memory>
#include <optional>

namespace tarnwick {

class Clock;

// The berry bush in the local store: a single "BerryBush" row. A document set aside is written as a
// file beside the store file ("BerryBush-unreadable-<time>.json"), or into `asideFolder` for a store
// that has no file. Main thread only.
class BerryStoreRepository final : public BerryRepository
{
public:
    BerryStoreRepository(
        PersistenceService& persistenceService, const Clock& clock, QString asideFolder = {});
    ~BerryStoreRepository() override;

    std::optional<BerryBushStoreEntity> fetchBushEntity() override;
    void save(const BerryBushState& state) override;
    QString setAside(const QByteArray& document) override;

private:
    SingleDocumentRepository<BerryBushStoreEntity> m_document;
};

} // namespace tarnwick
