#pragma once

#include "TarnwickInfrastructure/Store/StoreEntity.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>
#include <span>

namespace tarnwick {

// One app group.
struct AppGroupStoreEntity
{
    std::optional<QByteArray> appsJSON; // JSON array of the group's apps
    bool blocksWebsites = false;
    std::optional<QString> blockType; // "allow" or "block"
    std::optional<QDateTime> createdAt;
    std::optional<QUuid> id;
    std::optional<QString> name;
    std::optional<QDateTime> updatedAt;
    std::optional<QString> websitesJSON; // JSON text of the website host names

    static constexpr const char* entityName = "AppGroup";
    static std::span<const EntityAttribute<AppGroupStoreEntity>> attributes();

    bool operator==(const AppGroupStoreEntity&) const = default;
};

} // namespace tarnwick
