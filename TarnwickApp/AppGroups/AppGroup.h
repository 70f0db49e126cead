#pragma once

#include "TarnwickApp/AppGroups/GroupApp.h"
#include "TarnwickCore/AppGroupBlockingType.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace tarnwick {

// A named list of apps and websites with the way it is applied; what sessions, schedules and time
// limits lock. Identified by its id.
struct AppGroup
{
    QUuid id;
    QString name;
    AppGroupBlockingType blockType = AppGroupBlockingType::block;
    QList<GroupApp> apps; // in the order the user added them
    QStringList websites; // host names
    bool blocksWebsites = false; // the list stays stored while this is off
    QDateTime createdAt;
    QDateTime updatedAt;

    // Essentials or Distractions; the Exceptions group is not a preset by this test.
    bool isPreset() const;
    // Whether a session on this group would block anything.
    bool hasSomethingToBlock() const;
    // The Exceptions group before the user has set it up.
    static AppGroup emptyPreset(const QDateTime& now);
    // "essentials", "distractions", or "custom" for every other id (Exceptions included).
    static QString analyticsKind(const QUuid& groupId);

    // Every key required; timestamps in ISO 8601. Raises AppDecodingError.
    static AppGroup fromJson(const QJsonValue& json);
    QJsonObject toJson() const;

    friend bool operator==(const AppGroup& a, const AppGroup& b)
    {
        return a.id == b.id && sameText(a.name, b.name) && a.blockType == b.blockType && a.apps == b.apps
            && sameTexts(a.websites, b.websites) && a.blocksWebsites == b.blocksWebsites
            && a.createdAt == b.createdAt && a.updatedAt == b.updatedAt;
    }
};

size_t qHash(const AppGroup& group, size_t seed = 0);

} // namespace tarnwick
