#pragma once

#include "TarnwickApp/Garden/BerryBushState.h"
#include "TarnwickInfrastructure/Store/BerryBushStoreEntity.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tarnwick {

// Where the berry game's state is kept: one row holding the whole document. Every operation may throw
// the store's error. Main thread only.
class BerryRepository
{
public:
    virtual ~BerryRepository() = default;

    // The stored row, or nothing when there is none yet.
    virtual std::optional<BerryBushStoreEntity> fetchBushEntity() = 0;
    // Writes the whole state into the one row, making it when there is none.
    virtual void save(const BerryBushState& state) = 0;
    // Keeps a stored document that cannot be read whole where the user can recover it, before anything
    // replaces it. Returns where it was kept; throws when it could not be kept.
    virtual QString setAside(const QByteArray& document) = 0;
};

} // namespace tarnwick
