#pragma once

#include "TarnwickApp/TimeLimits/TimeLimitMode.h"

#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QUuid>
#include <optional>

namespace tarnwick {

// A daily budget of use for one app group. Identified by id.
struct TimeLimit
{
    static constexpr qint64 minMinutes = 1;
    static constexpr qint64 maxMinutes = 1440;

    QUuid id;
    QUuid groupId;
    qint64 minutes = 60; // the daily budget
    std::optional<qint64> weekendMinutes; // the budget on Saturday and Sunday instead, when present
    QSet<qint64> weekdays; // 1 = Sunday ... 7 = Saturday
    TimeLimitMode mode = TimeLimitMode::soft;
    bool isActive = true;
    QDateTime createdAt;

    // A weekday, budgets within 1...1440 minutes and weekdays within 1...7.
    bool isValid() const;
    // Whether the limit is on and counts on this weekday (1 = Sunday ... 7 = Saturday).
    bool countsOn(int weekday) const;

    // Every key required but "weekendMinutes", which may be missing or null. Raises AppDecodingError.
    static TimeLimit fromJson(const QJsonValue& json);
    QJsonObject toJson() const;

    bool operator==(const TimeLimit&) const = default;
};

size_t qHash(const TimeLimit& limit, size_t seed = 0);

} // namespace tarnwick
