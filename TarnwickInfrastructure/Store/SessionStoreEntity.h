#pragma once

#include "TarnwickInfrastructure/Store/StoreEntity.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>
#include <span>

namespace tarnwick {

// One lock session.
struct SessionStoreEntity
{
    std::optional<QByteArray> allowedAppsJSON;
    std::optional<QString> allowedWebsitesJSON;
    std::optional<QByteArray> appsJSON;
    bool blocksWebsites = false;
    std::optional<QString> blockType;
    std::optional<QDateTime> endTime; // absent while the session runs
    std::optional<qint64> goalMinutes; // absent for a session that runs until unlocked
    std::optional<QUuid> groupId;
    std::optional<QString> groupName;
    bool historySynced = false;
    std::optional<QUuid> id;
    bool isDiscarded = false;
    bool isStrict = false;
    qint32 knocks = 0;
    std::optional<QString> outcome; // absent while running
    std::optional<QUuid> scheduleId; // absent for a session started by hand
    std::optional<QDateTime> startTime;
    std::optional<QString> websitesJSON;

    static constexpr const char* entityName = "Session";
    static std::span<const EntityAttribute<SessionStoreEntity>> attributes();

    bool operator==(const SessionStoreEntity&) const = default;
};

} // namespace tarnwick
