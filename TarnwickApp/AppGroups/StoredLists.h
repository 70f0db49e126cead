#pragma once

#include "TarnwickApp/AppGroups/GroupApp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// How the lists of a group or a session are kept in the local store: apps as the bytes of a compact
// JSON array of app objects, websites as the text of a compact JSON array of strings.
namespace tarnwick::StoredLists {

QByteArray encodeApps(const QList<GroupApp>& apps);
// Raises AppDecodingError for bytes that are not a JSON array of app objects.
QList<GroupApp> decodeApps(const QByteArray& bytes);

QString encodeStrings(const QStringList& strings);
// Absent text, or text that is not a JSON array of strings, is an empty list.
QStringList decodeStringArray(const std::optional<QString>& text);

} // namespace tarnwick::StoredLists
