#pragma once

#include "TarnwickInfrastructure/Store/StoreEntity.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>
#include <span>

namespace tarnwick {

// The owner of the local store. Exactly one row is kept.
struct AppMetadataStoreEntity
{
    std::optional<QString> currentUserEmail;
    std::optional<QUuid> currentUserId;
    std::optional<QUuid> id; // fresh for each row written

    static constexpr const char* entityName = "AppMetadata";
    static std::span<const EntityAttribute<AppMetadataStoreEntity>> attributes();

    bool operator==(const AppMetadataStoreEntity&) const = default;
};

} // namespace tarnwick
