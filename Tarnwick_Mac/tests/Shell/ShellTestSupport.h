/*
 * Gives shell tests a real analytics hub whose output stays in memory and can be read back as
 * short strings. Events go in through hub, arrive at sink as envelopes, and eventNames() and
 * screens() turn those into lists in the order the sink holds them.
 */
#pragma once

#include <QStringList>
#include <memory>

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/InMemoryAnalyticsStore.h"
#include "TarnwickAnalytics/testing/FixedAnalyticsSystemInfo.h"
#include "TarnwickAnalytics/testing/RecordingAnalyticsSink.h"
#include "TarnwickCore/Clock.h"

namespace tarnwick::test {

// An analytics hub over a recording sink, on a manual clock.
struct RecordingHub
{
    // The members' initializers run before this body, so clock, store and sink already exist when
    // the hub is built from them.
    RecordingHub()
    {
        AnalyticsHubEnvironment environment;
        environment.clock = clock;
        environment.systemInfo = std::make_shared<fakes::FixedAnalyticsSystemInfo>();
        environment.currentLanguage = [] { return AppLanguage::en; };
        hub = std::make_unique<AnalyticsHub>(std::vector<std::shared_ptr<AnalyticsSink>> {sink}, store,
                                             AppPlatform::desktopMac, environment);
    }

    QStringList eventNames() const
    {
        QStringList names;
        for (const auto& envelope : sink->envelopes())
            names.append(envelope.name);
        return names;
    }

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
    std::shared_ptr<InMemoryAnalyticsStore> store = std::make_shared<InMemoryAnalyticsStore>();
    std::shared_ptr<fakes::RecordingAnalyticsSink> sink = std::make_shared<fakes::RecordingAnalyticsSink>();
    // Declared last, so it is destroyed before this struct lets go of the clock, store and sink.
    std::unique_ptr<AnalyticsHub> hub;
};

} // namespace tarnwick::test
