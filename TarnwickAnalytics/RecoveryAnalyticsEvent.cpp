/*
 * Builds events about leaving or losing a lock and converts them to names and parameters. The
 * emergency-mode event delegates its parameters to EmergencyExitAnalyticsDetails, which normalises
 * the list of group kinds and derives a lock flag from the session count. The other kinds read the
 * event's own members, of which m_count1 changes meaning with the kind.
 */
#include "TarnwickAnalytics/RecoveryAnalyticsEvent.h"

#include <algorithm>

namespace tarnwick {
AnalyticsParameters EmergencyExitAnalyticsDetails::parameters() const
{
    // Stays empty for an empty list, so "no kinds" is passed on as absent and not as an empty
    // text.
    std::optional<AnalyticsValue> kinds;
    if (!appGroupKinds.isEmpty()) {
        // Works on a copy because the method is const and the caller's order should stay
        // untouched.
        QStringList distinct = appGroupKinds;
        distinct.removeDuplicates();
        // Sorts by Unicode code point, whereas comparing QStrings directly goes by UTF-16 unit.
        // The two differ beyond U+FFFF: U+1F600 is stored as D83D DE00 and would come before
        // U+FF01, but by code point it comes after. The result does not depend on the input order
        // or the locale.
        std::sort(distinct.begin(), distinct.end(), [](const QString& a, const QString& b) {
            const auto x = a.toUcs4();
            const auto y = b.toUcs4();
            return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
        });
        // The list "b", "a", "b" becomes "a,b".
        kinds = AnalyticsValue(distinct.join(u','));
    }
    // had_active_lock is computed from activeSessionCount, so the two cannot disagree: 0 gives
    // false, 2 gives true.
    return compactAnalyticsParameters({
        { QStringLiteral("context"), AnalyticsValue(context) },
        { QStringLiteral("reason"), AnalyticsValue(reason) },
        { QStringLiteral("answer"), optionalAnalyticsValue(answer) },
        { QStringLiteral("uses_remaining"), optionalAnalyticsValue(usesRemaining) },
        { QStringLiteral("source"), AnalyticsValue(source) },
        { QStringLiteral("had_active_lock"), AnalyticsValue(activeSessionCount > 0) },
        { QStringLiteral("active_session_count"), AnalyticsValue(activeSessionCount) },
        { QStringLiteral("minutes_since_session_start"), optionalAnalyticsValue(minutesSinceSessionStart) },
        { QStringLiteral("app_group_kinds"), kinds },
    });
}

RecoveryAnalyticsEvent RecoveryAnalyticsEvent::emergencyExitOpened(
    QString source, std::optional<int> remainingExits)
{
    RecoveryAnalyticsEvent event(Kind::emergencyExitOpened);
    event.m_source = std::move(source);
    // Holds the remaining exits here, but the hours since the last session in screenTimeRevoked().
    event.m_count1 = remainingExits;
    return event;
}

RecoveryAnalyticsEvent RecoveryAnalyticsEvent::emergencyModeUsed(EmergencyExitAnalyticsDetails details)
{
    RecoveryAnalyticsEvent event(Kind::emergencyModeUsed);
    event.m_details = std::move(details);
    return event;
}

RecoveryAnalyticsEvent RecoveryAnalyticsEvent::screenTimeRevoked(
    bool hadActiveSession, std::optional<int> hoursSinceLastSessionEnd, std::optional<int> daysSinceInstall)
{
    RecoveryAnalyticsEvent event(Kind::screenTimeRevoked);
    event.m_flag = hadActiveSession;
    event.m_count1 = hoursSinceLastSessionEnd;
    event.m_count2 = daysSinceInstall;
    return event;
}

RecoveryAnalyticsEvent RecoveryAnalyticsEvent::screenTimeRestored()
{
    return RecoveryAnalyticsEvent(Kind::screenTimeRestored);
}

QString RecoveryAnalyticsEvent::name() const
{
    switch (m_kind) {
    case Kind::emergencyExitOpened:
        return QStringLiteral("emergency_exit_opened");
    case Kind::emergencyModeUsed:
        return QStringLiteral("emergency_mode_used");
    case Kind::screenTimeRevoked:
        return QStringLiteral("screen_time_revoked");
    case Kind::screenTimeRestored:
        return QStringLiteral("screen_time_restored");
    }
    return {};
}

AnalyticsParameters RecoveryAnalyticsEvent::parameters() const
{
    switch (m_kind) {
    case Kind::emergencyExitOpened:
        return compactAnalyticsParameters({
            { QStringLiteral("source"), AnalyticsValue(m_source) },
            { QStringLiteral("uses_remaining"), optionalAnalyticsValue(m_count1) },
        });
    // The details carry their own source, so m_source stays unused for this kind.
    case Kind::emergencyModeUsed:
        return m_details.parameters();
    case Kind::screenTimeRevoked:
        return compactAnalyticsParameters({
            { QStringLiteral("had_active_session"), AnalyticsValue(m_flag) },
            { QStringLiteral("hours_since_last_session_end"), optionalAnalyticsValue(m_count1) },
            { QStringLiteral("days_since_install"), optionalAnalyticsValue(m_count2) },
        });
    // The name says it all for this kind; an empty set is the intended result.
    case Kind::screenTimeRestored:
        return {};
    }
    return {};
}

} // namespace tarnwick
