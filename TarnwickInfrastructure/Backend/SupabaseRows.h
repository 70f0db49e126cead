#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <vector>

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"

namespace tarnwick {

// Decodes a reply that must be a JSON array of row objects into records with `T::fromJson`. One row
// that does not decode fails the whole reply with AppDecodingError.
template <typename T>
std::vector<T> decodeRows(const QJsonValue& reply, const QString& model)
{
    if (!reply.isArray())
        throw AppDecodingError::invalidProperty(model, QStringLiteral("rows"), jsonText(reply));
    std::vector<T> rows;
    for (const QJsonValue& row : reply.toArray()) {
        if (!row.isObject())
            throw AppDecodingError::invalidProperty(model, QStringLiteral("row"), jsonText(row));
        rows.push_back(T::fromJson(row.toObject()));
    }
    return rows;
}

} // namespace tarnwick
