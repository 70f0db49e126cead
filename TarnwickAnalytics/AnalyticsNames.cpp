/*
 * Gives permission results and screen view sources the texts that go into events. Reading a
 * permission result back runs through toString, so both directions share one table and cannot
 * drift apart.
 */
#include "TarnwickAnalytics/AnalyticsNames.h"

#include "TarnwickAnalytics/AnalyticsScreenViewSource.h"

namespace tarnwick {

QString toString(AnalyticsPermissionResult result)
{
    switch (result) {
    case AnalyticsPermissionResult::granted:
        return QStringLiteral("granted");
    case AnalyticsPermissionResult::denied:
        return QStringLiteral("denied");
    case AnalyticsPermissionResult::skipped:
        return QStringLiteral("skipped");
    case AnalyticsPermissionResult::error:
        return QStringLiteral("error");
    }
    // A value outside the enum gives an empty text.
    return {};
}

std::optional<AnalyticsPermissionResult> analyticsPermissionResultFromString(const QString& raw)
{
    // A new result must be added to this list as well as to the switch, or its text will not be
    // recognised.
    for (auto result : { AnalyticsPermissionResult::granted, AnalyticsPermissionResult::denied,
             AnalyticsPermissionResult::skipped, AnalyticsPermissionResult::error }) {
        if (toString(result) == raw)
            return result;
    }
    return std::nullopt;
}

// Multi-word kinds use snake_case, so tabBar becomes "tab_bar".
QString AnalyticsScreenViewSource::analyticsName() const
{
    switch (m_kind) {
    case Kind::navigation:
        return QStringLiteral("navigation");
    case Kind::undetermined:
        return QStringLiteral("undetermined");
    case Kind::popup:
        return QStringLiteral("popup");
    case Kind::deeplink:
        return QStringLiteral("deeplink");
    case Kind::tabBar:
        return QStringLiteral("tab_bar");
    case Kind::header:
        return QStringLiteral("header");
    case Kind::menuBar:
        return QStringLiteral("menu_bar");
    }
    return {};
}

} // namespace tarnwick
