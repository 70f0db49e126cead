/*
 * Compares and hashes text by its canonical Unicode form, and turns app entries into JSON and
 * back. Equality and hash both go through normalization form C, so a key is found again in a hash
 * container whichever composed form is looked up. List decoding throws at the first bad element,
 * so a caller gets the whole list or none of it.
 */
#include "TarnwickApp/AppGroups/GroupApp.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"

namespace tarnwick {

// Our own qHash overloads would hide Qt's for built-in types.
using ::qHash;

bool sameText(const QString& a, const QString& b)
{
    // Identical strings skip the two normalizations.
    if (a == b)
        return true;
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

size_t hashText(const QString& text, size_t seed)
{
    // Equal keys must hash alike: "e" followed by U+0301 and the single U+00E9 both hash as
    // U+00E9.
    return qHash(text.normalized(QString::NormalizationForm_C), seed);
}

bool sameTexts(const QStringList& a, const QStringList& b)
{
    // Keeps b.at(i) in range below; order and duplicates count.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameText(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

GroupApp GroupApp::fromJson(const QJsonValue& json)
{
    if (!json.isObject())
        throw AppDecodingError::invalidProperty(
            QStringLiteral("GroupApp"), QStringLiteral("self"), jsonText(json));
    const JsonReader reader(json.toObject(), QStringLiteral("GroupApp"));
    return GroupApp { reader.string(QStringLiteral("bundleID")), reader.string(QStringLiteral("name")) };
}

QJsonObject GroupApp::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("bundleID"), bundleID);
    object.insert(QStringLiteral("name"), name);
    return object;
}

QList<GroupApp> GroupApp::listFromJson(const QJsonValue& json)
{
    if (!json.isArray())
        throw AppDecodingError::invalidProperty(
            QStringLiteral("GroupApp"), QStringLiteral("list"), jsonText(json));
    QList<GroupApp> apps;
    const QJsonArray array = json.toArray();
    apps.reserve(array.size());
    for (const QJsonValue& item : array)
        apps.append(fromJson(item));
    return apps;
}

QJsonArray GroupApp::listToJson(const QList<GroupApp>& apps)
{
    QJsonArray array;
    for (const GroupApp& app : apps)
        array.append(app.toJson());
    return array;
}

size_t qHash(const GroupApp& app, size_t seed)
{
    // The bundle ID's hash seeds the name's, covering the same two fields as operator==.
    return hashText(app.name, hashText(app.bundleID, seed));
}

} // namespace tarnwick
