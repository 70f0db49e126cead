#pragma once

#include "TarnwickInfrastructure/Store/StoreEntity.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>
#include <span>

namespace tarnwick {

// The berry game's single row.
struct BerryBushStoreEntity
{
    std::optional<QUuid> id;
    std::optional<QByteArray> stateJSON; // the whole bush state as JSON
    std::optional<QDateTime> updatedAt;

    static constexpr const char* entityName = "BerryBush";
    static std::span<const EntityAttribute<BerryBushStoreEntity>> attributes();

    bool operator==(const BerryBushStoreEntity&) const = default;
};

} // namespace tarnwick
