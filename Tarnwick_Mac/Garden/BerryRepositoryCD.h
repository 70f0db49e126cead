#pragma once

#include "TarnwickInfrastructure/Store/SingleDocumentRepository.h"
#include "Tarnwick_Mac/Garden/BerryRepository.h"

#include <QString>
#include <memory>
#include <optional>

namespace tarnwick {

class Clock;

// The berry bush in the local store: a single "BerryBush" row. A document set aside is written as a
// file beside the store file ("BerryBush-unreadable-<time>.json"), or into `asideFolder` for a store
// that has no file. Main thread only.
class BerryRepositoryCD final : public BerryRepository
{
public:
    BerryRepositoryCD(PersistenceService& persistenceService, const Clock& clock, QString asideFolder = {});
    ~BerryRepositoryCD() override;

    std::optional<BerryBushEntityCD> fetchBushEntity() override;
    void save(const BerryBushState& state) override;
    QString setAside(const QByteArray& document) override;

private:
    SingleDocumentRepository<BerryBushEntityCD> m_document;
};

} // namespace tarnwick
