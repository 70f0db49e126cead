#pragma once

#include "TarnwickApp/Garden/BerryRepository.h"

#include <QByteArrayList>
#include <QList>
#include <optional>

namespace tarnwick::fakes {

// The berry-bush row in memory; each operation can be told to fail.
class FakeBerryRepository final : public BerryRepository
{
public:
    std::optional<BerryBushStoreEntity> fetchBushEntity() override;
    void save(const BerryBushState& state) override;
    QString setAside(const QByteArray& document) override;

    std::optional<BerryBushState> storedState() const;

    std::optional<BerryBushStoreEntity> row;
    QList<BerryBushState> saves;
    QByteArrayList setAsideDocuments;
    bool failFetch = false;
    bool failSave = false;
    bool failSetAside = false;
};

} // namespace tarnwick::fakes
