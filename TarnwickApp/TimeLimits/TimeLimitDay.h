#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QUuid>

namespace tarnwick {

// One limit's use on one calendar day. At most one per limit and day key.
struct TimeLimitDay
{
    QUuid limitId;
    QString day; // day key "yyyy-MM-dd"
    double secondsUsed = 0; // flushed use only; the service holds the rest apart
    qint64 extraMinutes = 0; // five per grant of more time
    qint64 extensions = 0; // grants of more time
    QSet<qint64> warned; // heads-up thresholds already announced, in minutes left
    bool exitUsed = false; // an emergency exit lifted the limit for the rest of the day
    QSet<QString> coveredApps; // what the limit's group covered at any moment of the day
    QSet<QString> coveredSites;

    // A record with nothing counted yet.
    static TimeLimitDay fresh(const QUuid& limitId, const QString& day);

    // Every key required. Raises AppDecodingError.
    static TimeLimitDay fromJson(const QJsonValue& json);
    QJsonObject toJson() const;

    bool operator==(const TimeLimitDay&) const = default;
};

size_t qHash(const TimeLimitDay& day, size_t seed = 0);

} // namespace tarnwick
