#pragma once

#include "TarnwickAnalytics/AnalyticsContext.h"
#include "TarnwickAnalytics/AnalyticsValue.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

namespace tarnwick {

// One tracked event as the sinks receive it.
struct AnalyticsEnvelope
{
    QUuid eventId;
    QString name;
    AnalyticsParameters parameters;
    QDateTime timestamp; // when it was tracked, not when it was delivered
    QString anonymousId; // the install id, lower case
    QUuid appSessionId;
    AnalyticsContext context;

    bool operator==(const AnalyticsEnvelope&) const = default;
};

} // namespace tarnwick
