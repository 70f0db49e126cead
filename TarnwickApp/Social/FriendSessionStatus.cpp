/*
 * Reduces a session record to what a card shows today, and words it. The caller passes in the
 * clock and the time zone, so the same entry and moment give the same status. A running status
 * keeps its start and its length is worked out on demand; a finished one carries fixed minutes.
 */
#include "TarnwickApp/Social/FriendSessionStatus.h"

#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickCore/Localization.h"

namespace tarnwick {

namespace {

bool isOnDayOf(const QDateTime& moment, const QDateTime& now, const QTimeZone& zone)
{
    // Calendar days are compared, not a span of 24 hours. 23:30 UTC falls on the next day in a
    // zone one hour ahead.
    return moment.toTimeZone(zone).date() == now.toTimeZone(zone).date();
}

} // namespace

std::optional<FriendSessionStatus> FriendSessionStatus::of(
    const SocialSessionEntry& entry, const QDateTime& now, const QTimeZone& zone)
{
    const Type type = entry.sessionType().isAppLock() ? Type::applock : Type::tarnwick;
    if (const auto* completed = entry.completed()) {
        // The end decides the day, so a session begun yesterday evening and ended this morning
        // still counts.
        if (!isOnDayOf(completed->endTime, now, zone))
            return std::nullopt;
        return FriendSessionStatus { Kind::finished, type, {}, completed->durationMinutes() };
    }
    const auto* active = entry.active();
    // A session past its goal counts as finished with the goal as its length: a goal of 25 minutes
    // gives 25, however late `now` is.
    if (active->goalMinutes && active->isGoalReached(now)) {
        if (!isOnDayOf(active->goalEndTime(), now, zone))
            return std::nullopt;
        return FriendSessionStatus { Kind::finished, type, {}, *active->goalMinutes };
    }
    // No day check here: a session still running since yesterday stays ongoing.
    return FriendSessionStatus { Kind::ongoing, type, active->startTime, 0 };
}

qint64 FriendSessionStatus::elapsedMinutes(const QDateTime& now) const
{
    // 119 seconds give 1, -30 give 0 and -90 give -1.
    return startTime.secsTo(now) / 60;
}

QString FriendSessionStatus::durationText(const QDateTime& now) const
{
    const qint64 minutes = kind == Kind::ongoing ? elapsedMinutes(now) : durationMinutes;
    // Bounded before the cast to int, which could otherwise change the value; -5 minutes is passed
    // on as -1.
    return formattedDuration(int(std::clamp<qint64>(minutes, -1, std::numeric_limits<int>::max())));
}

QString FriendSessionStatus::label() const
{
    const bool key = type == Type::applock;
    switch (kind) {
    case Kind::ongoing:
        return key ? localized("Mac", "friends.pill.ongoing.key", "ongoing key session")
                   : localized("Mac", "friends.pill.ongoing.tarnwick", "ongoing tarnwick session");
    case Kind::finished:
        return key ? localized("Mac", "friends.pill.finished.key", "finished key session")
                   : localized("Mac", "friends.pill.finished.tarnwick", "finished tarnwick session");
    }
    return {};
}

QString friendSessionNoneText()
{
    return localized("Mac", "friends.pill.none", "no sessions today yet");
}

} // namespace tarnwick
