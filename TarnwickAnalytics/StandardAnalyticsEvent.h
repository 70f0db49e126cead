#pragma once

#include "TarnwickAnalytics/AnalyticsErrorReport.h"
#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"

#include <QString>
#include <functional>
#include <optional>

namespace tarnwick {

inline constexpr char16_t screenViewedEventName[] = u"screen_viewed";
inline constexpr char16_t analyticsOptedOutEventName[] = u"analytics_opted_out";

// The analytics module's own events.
class StandardAnalyticsEvent final : public AnalyticsEventRepresentable
{
public:
    enum class Kind
    {
        firstLaunch,
        opened,
        screenViewed,
        featureFirstUsed,
        error,
        analyticsOptedOut,
        analyticsOptedIn
    };

    static StandardAnalyticsEvent firstLaunch(std::optional<QString> preferredLanguage);
    static StandardAnalyticsEvent opened(bool isColdStart, std::optional<int> daysSinceInstall);
    static StandardAnalyticsEvent screenViewed(
        QString screen, QString screenClass, QString source, std::optional<QString> fromScreen);
    static StandardAnalyticsEvent featureFirstUsed(QString feature, std::optional<int> daysSinceInstall);
    static StandardAnalyticsEvent error(AnalyticsErrorReport report);
    static StandardAnalyticsEvent analyticsOptedOut();
    static StandardAnalyticsEvent analyticsOptedIn();

    Kind kind() const { return m_kind; }
    QString name() const override;
    AnalyticsParameters parameters() const override;

    // The locale region "device_region" reads; replaceable for tests. Default: the system locale's.
    static void setRegionSource(std::function<std::optional<QString>()> source);

private:
    explicit StandardAnalyticsEvent(Kind kind)
        : m_kind(kind)
    { }
    Kind m_kind;
    std::optional<QString> m_text1; // preferredLanguage / screen / feature
    QString m_screenClass;
    QString m_source;
    std::optional<QString> m_fromScreen;
    bool m_flag = false;
    std::optional<int> m_days;
    AnalyticsErrorReport m_report;
};

} // namespace tarnwick
