#pragma once

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <functional>
#include <vector>

namespace tarnwick {

// Decodes a reply that must be a JSON array of row objects into records with `T::fromJson`. One row
// that does not decode fails the whole reply with AppDecodingError.
template <typename T> std::vector<T> decodeRows(const QJsonValue& reply, const QString& model)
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

// Decodes a reply that must be a JSON array, one row at a time: a row that does not decode (or that
// `T::fromJson` refuses) is left out and its problem handed to `report`; the other rows are kept.
template <typename T>
std::vector<T> decodeRowsLeniently(
    const QJsonValue& reply, const QString& model, const std::function<void(const AppDecodingError&)>& report)
{
    if (!reply.isArray())
        throw AppDecodingError::invalidProperty(model, QStringLiteral("rows"), jsonText(reply));
    std::vector<T> rows;
    for (const QJsonValue& row : reply.toArray()) {
        try {
            if (!row.isObject())
                throw AppDecodingError::invalidProperty(model, QStringLiteral("row"), jsonText(row));
            rows.push_back(T::fromJson(row.toObject()));
        } catch (const AppDecodingError& error) {
            report(error);
        }
    }
    return rows;
}

} // namespace tarnwick
