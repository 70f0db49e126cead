#include "TarnwickAnalytics/testing/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace tarnwick::fakes {

RecordingAnalytics::RecordingAnalytics(const Clock& clock)
    : RecordingAnalytics(clock, Options {})
{ }

RecordingAnalytics::RecordingAnalytics(const Clock& clock, Options options)
    : hub({ sink }, store, AppPlatform::desktopMac,
        AnalyticsHubEnvironment { .clock = clock,
            .systemInfo = systemInfo,
            .languageSetting = {},
            .currentLanguage = std::move(options.currentLanguage) })
{
    if (options.started)
        hub.startAnalyticsHub();
}

QStringList RecordingAnalytics::eventNames() const
{
    QStringList names;
    for (const AnalyticsEnvelope& envelope : sink.envelopes())
        names.append(envelope.name);
    return names;
}

AnalyticsParameters RecordingAnalytics::lastEvent(const QString& name) const
{
    const auto envelopes = sink.envelopes();
    for (auto it = envelopes.rbegin(); it != envelopes.rend(); ++it) {
        if (it->name == name)
            return it->parameters;
    }
    ADD_FAILURE() << "no event " << name.toStdString();
    return {};
}

QStringList RecordingAnalytics::reportedErrors() const
{
    QStringList ids;
    for (const auto& report : sink.errorReports())
        ids.append(report.parameters.value(QStringLiteral("error_id")).text());
    return ids;
}

} // namespace tarnwick::fakes
