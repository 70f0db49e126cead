#pragma once

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/InMemoryAnalyticsStore.h"
#include "TarnwickAnalytics/testing/FixedAnalyticsSystemInfo.h"
#include "TarnwickAnalytics/testing/RecordingAnalyticsSink.h"

#include <QStringList>

namespace tarnwick::fakes {

// An analytics hub whose events and error reports are recorded: one recording sink, an in-memory
// install store and a fixed machine, on the given clock. Started unless asked otherwise.
class RecordingAnalytics
{
public:
    struct Options
    {
        bool started = true;
        // The desktop's language; default: the desktop's preference.
        std::function<AppLanguage()> currentLanguage;
    };

    explicit RecordingAnalytics(const Clock& clock);
    RecordingAnalytics(const Clock& clock, Options options);

    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

    // The names of the events tracked, in order.
    QStringList eventNames() const;
    // The parameters of the last event named `name`; a test failure when there is none.
    AnalyticsParameters lastEvent(const QString& name) const;
    // The error ids reported, in order.
    QStringList reportedErrors() const;

    RecordingAnalyticsSink sink;
    InMemoryAnalyticsStore store;
    FixedAnalyticsSystemInfo systemInfo;
    AnalyticsHub hub;
};

} // namespace tarnwick::fakes
