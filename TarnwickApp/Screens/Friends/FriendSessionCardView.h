#pragma once

#include "TarnwickCore/Social/SocialSessionEntry.h"

#include <QWidget>

namespace tarnwick {

class Clock;
class TickSource;

// One session of a friend or locker member as a titled card: what kind of session it was, what it kept
// the person from (or which apps a lock covered), what they were doing, and either the running timer or
// the goal, the time range and whether the goal was hit. Built for the moment it is made: a running
// session whose goal time passes keeps its timer until the card is built again.
class FriendSessionCardView final : public QWidget
{
    Q_OBJECT
public:
    FriendSessionCardView(
        const SocialSessionEntry& session, TickSource& ticks, const Clock& clock, QWidget* parent = nullptr);

    // The day text of a range starting at `start`: "Today" on the day of `now`, else day and month.
    static QString dayText(const QDateTime& start, const QDateTime& now);
    // "9:05 AM - 9:50 AM" and the like, in local time.
    static QString timeRangeText(const QDateTime& start, const QDateTime& end);
};

} // namespace tarnwick
