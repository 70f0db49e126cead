/*
 * Describes how a screen was reached, as a kind plus an optional origin. Callers build a value
 * through the static functions, and the hub's trackScreenView reads the kind, the origin and the
 * text for the event.
 */
#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"

#include <QString>
#include <optional>

namespace tarnwick {

// How the user reached a screen. A navigation may carry the screen it came from.
class AnalyticsScreenViewSource
{
public:
    enum class Kind
    {
        navigation,
        undetermined,
        popup,
        deeplink,
        tabBar,
        header,
        menuBar
    };

    static AnalyticsScreenViewSource navigation() { return AnalyticsScreenViewSource(Kind::navigation); }
    // Copies the name out at once, so the source does not depend on the screen object afterwards.
    static AnalyticsScreenViewSource navigation(const AnalyticsScreen& from)
    {
        AnalyticsScreenViewSource source(Kind::navigation);
        source.m_fromScreenName = from.name();
        return source;
    }
    static AnalyticsScreenViewSource undetermined() { return AnalyticsScreenViewSource(Kind::undetermined); }
    static AnalyticsScreenViewSource popup() { return AnalyticsScreenViewSource(Kind::popup); }
    static AnalyticsScreenViewSource deeplink() { return AnalyticsScreenViewSource(Kind::deeplink); }
    static AnalyticsScreenViewSource tabBar() { return AnalyticsScreenViewSource(Kind::tabBar); }
    static AnalyticsScreenViewSource header() { return AnalyticsScreenViewSource(Kind::header); }
    static AnalyticsScreenViewSource menuBar() { return AnalyticsScreenViewSource(Kind::menuBar); }

    Kind kind() const { return m_kind; }
    // The name of the screen a navigation came from, when it carries one.
    const std::optional<QString>& fromScreenName() const { return m_fromScreenName; }
    QString analyticsName() const;

private:
    // Private, so an origin cannot be paired with a kind other than navigation.
    explicit AnalyticsScreenViewSource(Kind kind)
        : m_kind(kind)
    { }
    Kind m_kind;
    // Empty for a plain navigation() too; the hub then falls back to the last screen it recorded.
    std::optional<QString> m_fromScreenName;
};

} // namespace tarnwick
