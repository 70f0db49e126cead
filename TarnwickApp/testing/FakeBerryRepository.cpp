/*
 * Holds one berry-bush row and logs what was saved or set aside, with a switch per operation that
 * makes it throw.
 */
#include "TarnwickApp/testing/FakeBerryRepository.h"

#include "TarnwickCore/CoreErrors.h"

#include <QUuid>

namespace tarnwick::fakes {

std::optional<BerryBushStoreEntity> FakeBerryRepository::fetchBushEntity()
{
    if (failFetch)
        throw PersistenceError::noContainerLoaded(QStringLiteral("fake fetch"));
    return row;
}

void FakeBerryRepository::save(const BerryBushState& state)
{
    // Thrown before anything changes, so a failed save leaves both the row and the log as they
    // were.
    if (failSave)
        throw PersistenceError::noContainerLoaded(QStringLiteral("fake save"));
    // Only the first save creates a row; later ones keep its id.
    if (!row)
        row = BerryBushStoreEntity { QUuid::createUuid(), {}, {} };
    row->stateJSON = state.toJson();
    saves.append(state);
}

QString FakeBerryRepository::setAside(const QByteArray& document)
{
    if (failSetAside)
        throw PersistenceError::noContainerLoaded(QStringLiteral("fake set aside"));
    setAsideDocuments.append(document);
    // Counted after the append, so the first document gets number 1.
    return QStringLiteral("/aside/BerryBush-unreadable-%1.json").arg(setAsideDocuments.size());
}

std::optional<BerryBushState> FakeBerryRepository::storedState() const
{
    if (!row || !row->stateJSON)
        return std::nullopt;
    return BerryBushState::fromJson(*row->stateJSON);
}

} // namespace tarnwick::fakes
