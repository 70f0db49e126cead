#pragma once

#include "TarnwickInfrastructure/Store/DomainConvertible.h"
#include "TarnwickInfrastructure/Store/StoreContext.h"

#include <QByteArray>
#include <QSet>
#include <exception>
#include <optional>
#include <vector>

namespace tarnwick {

class AnalyticsHub;

// Converts stored rows, leaving out the ones that do not convert so that one damaged row cannot hide
// all the others. Each such row is reported once to analytics and is never changed in the store.
// Main thread only.
class UnreadableRowReporter
{
public:
    explicit UnreadableRowReporter(AnalyticsHub& analytics);
    ~UnreadableRowReporter();

    UnreadableRowReporter(const UnreadableRowReporter&) = delete;
    UnreadableRowReporter& operator=(const UnreadableRowReporter&) = delete;

    template <typename Entity>
    requires DomainConvertible<Entity> && StoreEntity<Entity> std::optional<DomainModelOf<Entity>> convert(
        const Entity& row)
    {
        try {
            return toDomain(row);
        } catch (...) {
            reportOnce(rowKey(row), std::current_exception());
            return std::nullopt;
        }
    }

    // The rows `request` selects, converted in order. With a limit, rows left out are made up for by
    // the rows that follow them, so up to `limit` values come back whenever the store has them. A
    // limit below 1 returns nothing.
    template <typename Entity>
    requires DomainConvertible<Entity> && StoreEntity<Entity> std::vector<DomainModelOf<Entity>> fetch(
        StoreContext& context, FetchRequest request)
    {
        const std::optional<int> wanted = request.limit;
        if (wanted && *wanted < 1)
            return {};
        for (;;) {
            const std::vector<Entity> rows = context.fetch<Entity>(request);
            std::vector<DomainModelOf<Entity>> models;
            models.reserve(rows.size());
            for (const Entity& row : rows) {
                if (auto model = convert(row))
                    models.push_back(std::move(*model));
                if (wanted && int(models.size()) == *wanted)
                    return models;
            }
            if (!wanted || int(rows.size()) < *request.limit)
                return models;
            request.limit = *request.limit + (*wanted - int(models.size()));
        }
    }

    // Rows already reported in this run.
    int reportedCount() const { return int(m_reported.size()); }

private:
    // The row's id, or for a row without one the whole of its stored values.
    template <StoreEntity Entity> static QByteArray rowKey(const Entity& row)
    {
        QVariantList values;
        if (row.id) {
            values << storevalue::fromUuid(row.id);
        } else {
            for (const auto& attribute : Entity::attributes())
                values << attributeValue(row, attribute);
        }
        return keyOf(Entity::entityName, values);
    }

    static QByteArray keyOf(const char* entityName, const QVariantList& values);
    void reportOnce(const QByteArray& key, const std::exception_ptr& error);

    AnalyticsHub& m_analytics;
    QSet<QByteArray> m_reported;
};

} // namespace tarnwick
