#pragma once

#include "TarnwickAnalytics/testing/RecordingAnalytics.h"
#include "TarnwickCore/Clock.h"

#include <QStringList>
#include <memory>

namespace tarnwick::test {

// An analytics hub over a recording sink, on a manual clock, not yet started.
struct RecordingHub
{
    QStringList eventNames() const { return recording.eventNames(); }

    // Each screen view as "screen/source".
    QStringList screens() const
    {
        QStringList views;
        for (const auto& envelope : sink->envelopes()) {
            if (envelope.name == QLatin1String("screen_viewed"))
                views.append(envelope.parameters.value(QStringLiteral("screen")).text() + QLatin1Char('/')
                    + envelope.parameters.value(QStringLiteral("source")).text());
        }
        return views;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    fakes::RecordingAnalytics recording { *clock,
        { .started = false, .currentLanguage = [] { return AppLanguage::en; } } };
    fakes::RecordingAnalyticsSink* sink = &recording.sink;
    AnalyticsHub* hub = &recording.hub;
};

} // namespace tarnwick::test
