#pragma once

#include "TarnwickAnalytics/AnalyticsEnvelope.h"
#include "TarnwickAnalytics/AnalyticsValue.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

// One event in the flat form that is queued on disk and uploaded.
struct AnalyticsEventRecord
{
    QUuid eventId;
    QString name;
    AnalyticsParameters params;
    AnalyticsParameters traits;
    QString occurredAt; // UTC with milliseconds, e.g. 2025-01-31T08:15:30.250Z
    QString installId;
    QUuid appSessionId;
    QString platform;
    QString appVersion;
    QString appBuild;
    QString osVersion;
    std::optional<QString> deviceModel;
    QString appLanguage;
    QString locale;
    std::optional<QString> region;
    QString timezone;
    bool isInternal = false;
    qint64 schemaVersion = 3;

    static AnalyticsEventRecord fromEnvelope(
        const AnalyticsEnvelope& envelope, const AnalyticsParameters& traits, bool isInternal);
    AnalyticsEventRecord withoutTraits() const;

    // The compact JSON object text; written by hand so integer and double values keep their kinds.
    QByteArray toJson() const;
    // Strict reading; throws AppDecodingError on a missing key, a wrong type or a bad UUID.
    static AnalyticsEventRecord fromJson(const QJsonObject& object);

    bool operator==(const AnalyticsEventRecord&) const = default;
};

// The JSON array text of records, oldest first.
QByteArray analyticsRecordsJson(const QList<AnalyticsEventRecord>& records);
// The event time as records write it.
QString analyticsOccurredAtString(const QDateTime& time);

} // namespace tarnwick
