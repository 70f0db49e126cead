/*
 * Declares the recovery events and the detail struct behind the largest of them. Factories choose
 * the kind and store its arguments; name() and parameters() interpret them later. The details can
 * also produce their parameters on their own, which the event relies on for emergencyModeUsed.
 */
#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwick {

struct EmergencyExitAnalyticsDetails
{
    QString context;
    QString reason;
    std::optional<QString> answer;
    std::optional<int> usesRemaining;
    QString source;
    // Also the source of the had_active_lock parameter, which is true for counts above 0.
    int activeSessionCount = 0;
    std::optional<int> minutesSinceSessionStart;
    QStringList appGroupKinds; // any order, duplicates allowed

    AnalyticsParameters parameters() const;
    // Compares appGroupKinds as stored, so two lists in different order are unequal even though
    // they yield the same parameters.
    bool operator==(const EmergencyExitAnalyticsDetails&) const = default;
};

// Escapes from a lock: emergency exits and revoked screen-time access.
class RecoveryAnalyticsEvent final : public AnalyticsEventRepresentable
{
public:
    enum class Kind
    {
        emergencyExitOpened,
        emergencyModeUsed,
        screenTimeRevoked,
        screenTimeRestored
    };

    static RecoveryAnalyticsEvent emergencyExitOpened(QString source, std::optional<int> remainingExits);
    static RecoveryAnalyticsEvent emergencyModeUsed(EmergencyExitAnalyticsDetails details);
    static RecoveryAnalyticsEvent screenTimeRevoked(bool hadActiveSession,
        std::optional<int> hoursSinceLastSessionEnd, std::optional<int> daysSinceInstall);
    static RecoveryAnalyticsEvent screenTimeRestored();

    Kind kind() const { return m_kind; }
    QString name() const override;
    AnalyticsParameters parameters() const override;

private:
    explicit RecoveryAnalyticsEvent(Kind kind)
        : m_kind(kind)
    { }
    Kind m_kind;
    QString m_source;
    // Numbered, not named, because the meaning depends on m_kind.
    std::optional<int> m_count1;
    std::optional<int> m_count2;
    bool m_flag = false;
    // Filled for emergencyModeUsed; the other kinds carry it with default values.
    EmergencyExitAnalyticsDetails m_details;
};

} // namespace tarnwick
