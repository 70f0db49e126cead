#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

enum class SessionStartSource
{
    app,
    nfcScan,
    nfcTap,
    onScreenKey,
    shortcut,
    habitSchedule,
    keySchedule,
    eventKey
};
QString toString(SessionStartSource source);
std::optional<SessionStartSource> sessionStartSourceFromString(const QString& raw);

enum class SessionEndReason
{
    goalReached,
    manual,
    secondTap,
    emergencyExit,
    screenTimeRevoked,
    keyScheduleWindow,
    eventEnded,
    experienceStarted,
    appUpdated,
};
QString toString(SessionEndReason reason);
std::optional<SessionEndReason> sessionEndReasonFromString(const QString& raw);

// The session as a whole, the same in its start and end reports.
struct SessionAnalyticsDetails
{
    QUuid sessionId;
    QString sessionType;
    QString lockMode;
    std::optional<int> goalMinutes;
    QString contextType;
    QString itemCategory;
    std::optional<QString> activityCategory;
    std::optional<QUuid> keyId;
    std::optional<QString> appGroupKind;
    std::optional<QString> blockType;
    std::optional<int> appsCount;
    std::optional<QUuid> experienceId;

    AnalyticsParameters parameters() const;
    bool operator==(const SessionAnalyticsDetails&) const = default;
};

struct SessionStartAnalyticsDetails
{
    struct RecentNotification
    {
        QString type;
        int minutesAgo = 0;
        bool operator==(const RecentNotification&) const = default;
    };

    std::optional<SessionStartSource> source;
    std::optional<int> categoriesCount;
    std::optional<int> websitesCount;
    std::optional<bool> blocksWebsites;
    std::optional<int> keyUseCount;
    bool isFirstSession = false;
    int activeSessionsCount = 1;
    std::optional<int> daysSinceInstall;
    std::optional<RecentNotification> recentNotification;

    AnalyticsParameters parameters() const;
    bool operator==(const SessionStartAnalyticsDetails&) const = default;
};

struct SessionEndAnalyticsDetails
{
    SessionEndReason reason = SessionEndReason::manual;
    int durationMinutes = 0;
    bool didHitGoal = false;
    bool wasDiscarded = false;
    std::optional<int> goalMinutes;
    std::optional<int> knockCount;

    AnalyticsParameters parameters() const;
    bool operator==(const SessionEndAnalyticsDetails&) const = default;
};

// "session_started" or "session_ended".
class SessionAnalyticsEvent final : public AnalyticsEventRepresentable
{
public:
    static SessionAnalyticsEvent started(SessionAnalyticsDetails details, SessionStartAnalyticsDetails start);
    static SessionAnalyticsEvent ended(SessionAnalyticsDetails details, SessionEndAnalyticsDetails end);

    bool isStarted() const { return m_start.has_value(); }
    const SessionAnalyticsDetails& details() const { return m_details; }
    QString name() const override;
    AnalyticsParameters parameters() const override;

private:
    SessionAnalyticsEvent() = default;
    SessionAnalyticsDetails m_details;
    std::optional<SessionStartAnalyticsDetails> m_start;
    std::optional<SessionEndAnalyticsDetails> m_end;
};

} // namespace tarnwick
