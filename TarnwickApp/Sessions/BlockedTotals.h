#pragma once

#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Sessions/UserCalendar.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// The period the sessions page totals blocked time over.
enum class LeaderboardRange
{
    today,
    week,
    month,
    year
};

QString toString(LeaderboardRange range);
std::optional<LeaderboardRange> leaderboardRangeFromString(const QString& raw);
const std::vector<LeaderboardRange>& allLeaderboardRanges();
// Midnight starting the day, the calendar's week, the month or the year that contains `now`.
QDateTime leaderboardStartDate(LeaderboardRange range, const QDateTime& now, const UserCalendar& calendar);

// One blocked app or website with the minutes it spent blocked and how many sessions blocked it.
struct BlockedTotal
{
    struct Target
    {
        enum class Kind
        {
            app,
            site
        };
        Kind kind = Kind::app;
        QString value; // the bundle identifier of an app, or the normalised host of a site

        static Target app(QString bundleID) { return { Kind::app, std::move(bundleID) }; }
        static Target site(QString host) { return { Kind::site, std::move(host) }; }
        bool operator==(const Target&) const = default;
    };

    Target target; // also the row's identity
    QString name; // the app's name, or the host
    int minutes = 0;
    int sessions = 0;

    bool operator==(const BlockedTotal&) const = default;
};

size_t qHash(const BlockedTotal::Target& target, size_t seed = 0);

namespace BlockedLeaderboard {

// Block-list sessions that blocked the same apps and websites, taken together: their minutes and
// how many they were is all the totals need of them.
struct ListUse
{
    QList<GroupApp> apps;
    QStringList websites;
    qint64 minutes = 0;
    int sessions = 0;
};

// Rows for the ended, non-discarded sessions given: only block-list sessions count, each target at
// most once per session; most minutes first, then by name ignoring case in the user's locale.
QList<BlockedTotal> totals(const QList<LockSession>& sessions, const QDateTime& now);
// The same rows from sessions already taken together, given in the order of their first session.
QList<BlockedTotal> totals(const QList<ListUse>& uses);
// The bare lower-case host of a website entry; empty when nothing is left.
QString normalizedHost(const QString& website);

} // namespace BlockedLeaderboard

} // namespace tarnwick
