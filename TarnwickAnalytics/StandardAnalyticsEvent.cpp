#include "TarnwickAnalytics/StandardAnalyticsEvent.h"

#include <QLocale>
#include <mutex>

namespace tarnwick {
namespace {

std::mutex regionMutex;
std::function<std::optional<QString>()>& regionSource()
{
    static std::function<std::optional<QString>()> source;
    return source;
}

std::optional<QString> currentRegion()
{
    std::function<std::optional<QString>()> source;
    {
        std::lock_guard lock(regionMutex);
        source = regionSource();
    }
    // Called outside the lock, so a source may itself reach this module.
    if (source)
        return source();
    const QLocale locale = QLocale::system();
    if (locale.territory() == QLocale::AnyTerritory)
        return std::nullopt;
    return QLocale::territoryToCode(locale.territory());
}

} // namespace

void StandardAnalyticsEvent::setRegionSource(std::function<std::optional<QString>()> source)
{
    std::lock_guard lock(regionMutex);
    regionSource() = std::move(source);
}

StandardAnalyticsEvent StandardAnalyticsEvent::firstLaunch(std::optional<QString> preferredLanguage)
{
    StandardAnalyticsEvent event(Kind::firstLaunch);
    event.m_text1 = std::move(preferredLanguage);
    return event;
}

StandardAnalyticsEvent StandardAnalyticsEvent::opened(bool isColdStart, std::optional<int> daysSinceInstall)
{
    StandardAnalyticsEvent event(Kind::opened);
    event.m_flag = isColdStart;
    event.m_days = daysSinceInstall;
    return event;
}

StandardAnalyticsEvent StandardAnalyticsEvent::screenViewed(
    QString screen, QString screenClass, QString source, std::optional<QString> fromScreen)
{
    StandardAnalyticsEvent event(Kind::screenViewed);
    event.m_text1 = std::move(screen);
    event.m_screenClass = std::move(screenClass);
    event.m_source = std::move(source);
    event.m_fromScreen = std::move(fromScreen);
    return event;
}

StandardAnalyticsEvent StandardAnalyticsEvent::featureFirstUsed(
    QString feature, std::optional<int> daysSinceInstall)
{
    StandardAnalyticsEvent event(Kind::featureFirstUsed);
    event.m_text1 = std::move(feature);
    event.m_days = daysSinceInstall;
    return event;
}

StandardAnalyticsEvent StandardAnalyticsEvent::error(AnalyticsErrorReport report)
{
    StandardAnalyticsEvent event(Kind::error);
    event.m_report = std::move(report);
    return event;
}

StandardAnalyticsEvent StandardAnalyticsEvent::analyticsOptedOut()
{
    return StandardAnalyticsEvent(Kind::analyticsOptedOut);
}

StandardAnalyticsEvent StandardAnalyticsEvent::analyticsOptedIn()
{
    return StandardAnalyticsEvent(Kind::analyticsOptedIn);
}

QString StandardAnalyticsEvent::name() const
{
    switch (m_kind) {
    case Kind::firstLaunch:
        return QStringLiteral("app_first_launch");
    case Kind::opened:
        return QStringLiteral("app_opened");
    case Kind::screenViewed:
        return QString::fromUtf16(screenViewedEventName);
    case Kind::featureFirstUsed:
        return QStringLiteral("feature_first_used");
    case Kind::error:
        return QStringLiteral("app_error");
    case Kind::analyticsOptedOut:
        return QString::fromUtf16(analyticsOptedOutEventName);
    case Kind::analyticsOptedIn:
        return QStringLiteral("analytics_opted_in");
    }
    return {};
}

AnalyticsParameters StandardAnalyticsEvent::parameters() const
{
    switch (m_kind) {
    case Kind::firstLaunch:
        return compactAnalyticsParameters({
            { QStringLiteral("preferred_language"), optionalAnalyticsValue(m_text1) },
            { QStringLiteral("device_region"), optionalAnalyticsValue(currentRegion()) },
        });
    case Kind::opened:
        return compactAnalyticsParameters({
            { QStringLiteral("cold_start"), AnalyticsValue(m_flag) },
            { QStringLiteral("days_since_install"), optionalAnalyticsValue(m_days) },
        });
    case Kind::screenViewed:
        return compactAnalyticsParameters({
            { QStringLiteral("screen"), optionalAnalyticsValue(m_text1) },
            { QStringLiteral("screen_class"), AnalyticsValue(m_screenClass) },
            { QStringLiteral("source"), AnalyticsValue(m_source) },
            { QStringLiteral("from_screen"), optionalAnalyticsValue(m_fromScreen) },
        });
    case Kind::featureFirstUsed:
        return compactAnalyticsParameters({
            { QStringLiteral("feature"), optionalAnalyticsValue(m_text1) },
            { QStringLiteral("days_since_install"), optionalAnalyticsValue(m_days) },
        });
    case Kind::error:
        return m_report.parameters;
    case Kind::analyticsOptedOut:
    case Kind::analyticsOptedIn:
        return {};
    }
    return {};
}

} // namespace tarnwick
