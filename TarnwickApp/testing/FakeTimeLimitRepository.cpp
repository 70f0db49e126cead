/*
 * Holds one optional row in memory and throws a PersistenceError from whichever operation has its
 * fail flag set. Each flag is checked before anything changes, so a failed call leaves the row and
 * the recording lists as they were.
 */
#include "TarnwickApp/testing/FakeTimeLimitRepository.h"

#include "TarnwickCore/CoreErrors.h"

#include <QUuid>

namespace tarnwick::fakes {

std::optional<TimeLimitsStoreEntity> FakeTimeLimitRepository::fetchEntity()
{
    if (failFetch)
        throw PersistenceError::noContainerLoaded(QStringLiteral("fake fetch"));
    return row;
}

void FakeTimeLimitRepository::save(const TimeLimitsState& state)
{
    if (failSave)
        throw PersistenceError::noContainerLoaded(QStringLiteral("fake save"));
    // The first save creates the row with a fresh id; later saves keep that id and replace only
    // the JSON.
    if (!row)
        row = TimeLimitsStoreEntity { QUuid::createUuid(), {}, {} };
    row->stateJSON = state.toJson();
    saves.append(state);
}

QString FakeTimeLimitRepository::setAside(const QByteArray& document)
{
    if (failSetAside)
        throw PersistenceError::noContainerLoaded(QStringLiteral("fake set aside"));
    setAsideDocuments.append(document);
    // The size is read after the append, so the first document gets a path ending in
    // unreadable-1.json.
    return QStringLiteral("/aside/TimeLimits-unreadable-%1.json").arg(setAsideDocuments.size());
}

std::optional<TimeLimitsState> FakeTimeLimitRepository::storedState() const
{
    if (!row || !row->stateJSON)
        return std::nullopt;
    return TimeLimitsState::fromJson(*row->stateJSON);
}

} // namespace tarnwick::fakes
