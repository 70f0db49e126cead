#pragma once

#include "TarnwickCore/AppGroupBlockingType.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <vector>

namespace tarnwick {

// A built-in app group. The stored app group whose id equals a preset's id is that preset.
struct PresetAppGroup
{
    QUuid id;
    QString name; // stored English name
    AppGroupBlockingType blockType = AppGroupBlockingType::allow;

    static const PresetAppGroup& essentials();
    static const PresetAppGroup& distractions();
    // The always-allowed group: what it lists stays open in every session.
    static const PresetAppGroup& exceptions();
    // The built-in groups offered as ordinary groups: essentials, distractions.
    static const std::vector<PresetAppGroup>& predefined();
    // Each preset's stored name and its names in English and in Spanish, which no user group may take.
    static const QStringList& reservedNames();

    // The name to show for a group: a preset's translated name, whatever name is stored for it;
    // any other group's stored name as typed.
    static QString displayName(const QUuid& groupId, const QString& storedName);

    QString localizedName() const;

    bool operator==(const PresetAppGroup&) const = default;
};

} // namespace tarnwick
