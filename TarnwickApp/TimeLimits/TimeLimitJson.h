#pragma once

#include "TarnwickCore/Json.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

namespace tarnwick::timelimitjson {

// Times travel as seconds since 1 January 2001 00:00:00 UTC, with a fraction when there is one.
double secondsSinceReferenceDate(const QDateTime& time);

// A JSON value that must be an object, read strictly as the record `model`.
JsonReader objectReader(const QJsonValue& value, const QString& model, const QString& property);
// The time under `key`; seconds that name no time in the years 1 to 9999 are invalid.
QDateTime referenceDate(const JsonReader& reader, const QString& key);
// Whole numbers within qint64's range; anything else is invalid.

QSet<qint64> integerSet(const JsonReader& reader, const QString& key);
QSet<QString> stringSet(const JsonReader& reader, const QString& key);
QJsonArray toArray(const QSet<qint64>& values);
QJsonArray toArray(const QSet<QString>& values);

} // namespace tarnwick::timelimitjson
