#pragma once

#include "TarnwickCore/Social/SocialSessionEntry.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace tarnwick {

// What a friend's or locker member's session means today: still running, or finished today with a
// length. Cards, pills and rows of the friends and lockers screens show it.
struct FriendSessionStatus
{
    enum class Kind
    {
        ongoing,
        finished
    };
    enum class Type
    {
        tarnwick,
        applock
    };

    Kind kind = Kind::ongoing;
    Type type = Type::tarnwick;
    // Set while ongoing.
    QDateTime startTime;
    // Set when finished: the whole minutes it lasted, or its goal when the goal time passed while it
    // was still marked as running.
    qint64 durationMinutes = 0;

    // Nothing when the session has no status on the day of `now` in `zone`.
    static std::optional<FriendSessionStatus> of(
        const SocialSessionEntry& entry, const QDateTime& now, const QTimeZone& zone);

    bool isOngoing() const { return kind == Kind::ongoing; }
    // Whole minutes from the start to `now`, truncated toward zero (negative under clock skew).
    qint64 elapsedMinutes(const QDateTime& now) const;
    // The length the screens show at `now`.
    QString durationText(const QDateTime& now) const;
    // "ongoing tarnwick session", "finished key session" and the like.
    QString label() const;

    bool operator==(const FriendSessionStatus&) const = default;
};

// "no sessions today yet", the pill's text without a status.
QString friendSessionNoneText();

} // namespace tarnwick
