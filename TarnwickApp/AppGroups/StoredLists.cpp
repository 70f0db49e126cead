/*
 * Converts app lists and string lists to compact JSON for storage and back. The decoders treat bad
 * input differently: decodeApps throws, while decodeStringArray falls back to an empty list, so
 * its caller cannot tell damaged text from a stored empty list.
 */
#include "TarnwickApp/AppGroups/StoredLists.h"

#include "TarnwickCore/CoreErrors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace tarnwick::StoredLists {

QByteArray encodeApps(const QList<GroupApp>& apps)
{
    return QJsonDocument(GroupApp::listToJson(apps)).toJson(QJsonDocument::Compact);
}

QList<GroupApp> decodeApps(const QByteArray& bytes)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Syntax errors, empty bytes among them, carry the parser's message; valid JSON of another
    // shape carries the JSON itself, below.
    if (error.error != QJsonParseError::NoError)
        throw AppDecodingError::invalidProperty(
            QStringLiteral("GroupApp"), QStringLiteral("list"), error.errorString());
    if (!document.isArray())
        throw AppDecodingError::invalidProperty(QStringLiteral("GroupApp"), QStringLiteral("list"),
            QString::fromUtf8(document.toJson(QJsonDocument::Compact)));
    return GroupApp::listFromJson(document.array());
}

QString encodeStrings(const QStringList& strings)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(strings)).toJson(QJsonDocument::Compact));
}

QStringList decodeStringArray(const std::optional<QString>& text)
{
    if (!text)
        return {};
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QStringList strings;
    const QJsonArray array = document.array();
    strings.reserve(array.size());
    for (const QJsonValue& value : array) {
        // One element of another type discards the whole list: ["a",1] gives an empty list, not
        // "a".
        if (!value.isString())
            return {};
        strings.append(value.toString());
    }
    return strings;
}

} // namespace tarnwick::StoredLists
