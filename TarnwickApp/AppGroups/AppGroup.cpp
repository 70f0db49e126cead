/*
 * Implements the group value type: the test for whether it blocks anything, the built-in kinds,
 * the JSON form and the hash. fromJson and toJson use the same eight keys and have to change
 * together. The hash covers the same fields as operator==, so a field added to one belongs in the
 * other too.
 */
#include "TarnwickApp/AppGroups/AppGroup.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickCore/Uuid.h"

namespace tarnwick {

// Our own qHash overloads would hide Qt's for built-in types.
using ::qHash;

bool AppGroup::isPreset() const
{
    for (const PresetAppGroup& preset : PresetAppGroup::predefined()) {
        if (preset.id == id)
            return true;
    }
    return false;
}

bool AppGroup::hasSomethingToBlock() const
{
    if (blockType == AppGroupBlockingType::allow)
        return true; // an allow list blocks everything outside it, even when empty
    if (!apps.isEmpty())
        return true;
    // Stored websites count only while blocksWebsites is on. A block group with no apps and two
    // websites gives false with the switch off and true with it on.
    return blocksWebsites && !websites.isEmpty();
}

AppGroup AppGroup::emptyPreset(const QDateTime& now)
{
    const PresetAppGroup& exceptions = PresetAppGroup::exceptions();
    AppGroup group;
    // The fixed id matters most here: AppGroupService recognises the group by it, so saving this
    // value later stores it as the Exceptions group and not as a custom one.
    group.id = exceptions.id;
    group.name = exceptions.name;
    group.blockType = exceptions.blockType;
    group.blocksWebsites = true;
    group.createdAt = now;
    group.updatedAt = now;
    return group;
}

QString AppGroup::analyticsKind(const QUuid& groupId)
{
    if (groupId == PresetAppGroup::essentials().id)
        return QStringLiteral("essentials");
    if (groupId == PresetAppGroup::distractions().id)
        return QStringLiteral("distractions");
    return QStringLiteral("custom");
}

AppGroup AppGroup::fromJson(const QJsonValue& json)
{
    const QString model = QStringLiteral("AppGroup");
    if (!json.isObject())
        throw AppDecodingError::invalidProperty(model, QStringLiteral("self"), jsonText(json));
    const JsonReader reader(json.toObject(), model);
    AppGroup group;
    group.id = reader.uuid(QStringLiteral("id"));
    group.name = reader.string(QStringLiteral("name"));
    const QString blockType = reader.string(QStringLiteral("blockType"));
    const auto type = appGroupBlockingTypeFromString(blockType);
    // The dereference of type below relies on failInvalid throwing, so an unrecognised block type
    // must never get past this check.
    if (!type)
        reader.failInvalid(QStringLiteral("blockType"), blockType);
    group.blockType = *type;
    group.apps = GroupApp::listFromJson(reader.array(QStringLiteral("apps")));
    const QJsonArray websites = reader.array(QStringLiteral("websites"));
    for (const QJsonValue& site : websites) {
        // One entry that is not a string rejects the whole group; entries are not skipped one by
        // one.
        if (!site.isString())
            reader.failInvalid(QStringLiteral("websites"), jsonText(site));
        group.websites.append(site.toString());
    }
    group.blocksWebsites = reader.boolean(QStringLiteral("blocksWebsites"));
    group.createdAt = reader.dateTime(QStringLiteral("createdAt"));
    group.updatedAt = reader.dateTime(QStringLiteral("updatedAt"));
    return group;
}

QJsonObject AppGroup::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), uuidString(id));
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("blockType"), toString(blockType));
    object.insert(QStringLiteral("apps"), GroupApp::listToJson(apps));
    object.insert(QStringLiteral("websites"), QJsonArray::fromStringList(websites));
    object.insert(QStringLiteral("blocksWebsites"), blocksWebsites);
    object.insert(QStringLiteral("createdAt"), isoDateTimeString(createdAt));
    object.insert(QStringLiteral("updatedAt"), isoDateTimeString(updatedAt));
    return object;
}

size_t qHash(const AppGroup& group, size_t seed)
{
    seed = qHash(group.id, seed);
    // Texts go through hashText because operator== compares them with sameText; groups that
    // compare equal must also hash equal.
    seed = hashText(group.name, seed);
    seed = qHash(toString(group.blockType), seed);
    // Each list's length goes in ahead of its elements, which marks where apps end and websites
    // begin in the hashed sequence. The elements are hashed in order, as list equality depends on
    // order too.
    seed = qHash(group.apps.size(), seed);
    for (const GroupApp& app : group.apps)
        seed = qHash(app, seed);
    seed = qHash(group.websites.size(), seed);
    for (const QString& site : group.websites)
        seed = hashText(site, seed);
    seed = qHash(group.blocksWebsites, seed);
    seed = qHash(group.createdAt, seed);
    return qHash(group.updatedAt, seed);
}

} // namespace tarnwick
