#pragma once

#include "TarnwickAnalytics/SessionAnalyticsEvent.h"
#include "TarnwickApp/AppGroups/GroupApp.h"
#include "TarnwickCore/AppGroupBlockingType.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

namespace tarnwick {

// One focus session, with a snapshot of the group it locks taken when it started. Identified by id.
struct LockSession
{
    enum class Outcome
    {
        completed, // the goal was reached
        unlocked, // a session without a goal was unlocked
        endedEarly, // a timed, non-strict session was ended before its goal
        emergency, // an emergency exit was spent
    };

    QUuid id;
    QUuid groupId;
    QString groupName;
    AppGroupBlockingType blockType = AppGroupBlockingType::block;
    QList<GroupApp> apps;
    QStringList websites; // empty whenever blocksWebsites is false
    bool blocksWebsites = false;
    QList<GroupApp> allowedApps;
    QStringList allowedWebsites;
    QDateTime startTime;
    std::optional<int> goalMinutes; // absent: runs until unlocked
    bool isStrict = false; // never without a goal
    std::optional<QUuid> scheduleId; // absent: started by hand
    std::optional<QDateTime> endTime;
    std::optional<Outcome> outcome;
    bool isDiscarded = false;
    bool historySynced = false;
    int knocks = 0;

    std::optional<QDateTime> goalEndTime() const;
    bool isGoalReached(const QDateTime& time) const;
    // Whole minutes from the start to the end (or to `now` while running), never below 0.
    int elapsedMinutes(const QDateTime& now) const;
    bool isActive() const { return !endTime.has_value(); }
    SessionStartSource startSource() const;
    SessionAnalyticsDetails analyticsDetails() const;

    friend bool operator==(const LockSession& a, const LockSession& b);
};

QString toString(LockSession::Outcome outcome);
// Exact raw values only; anything else is no outcome.
std::optional<LockSession::Outcome> lockSessionOutcomeFromString(const QString& raw);

size_t qHash(const LockSession& session, size_t seed = 0);

} // namespace tarnwick
