#pragma once

#include "TarnwickCore/SessionTimerCountDirection.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tarnwick {

// The clock of a running session: elapsed or remaining time, computed from its start, its goal and now.
struct SessionTimerFormat
{
    QDateTime startTime;
    std::optional<int> goalMinutes;
    SessionTimerCountDirection countDirection = SessionTimerCountDirection::up;

    // The text to show at `now`: the clock, or the finished text once the time is up.
    QString displayText(const QDateTime& now) const;
    // The clock for `seconds` (never negative): mm:ss under an hour, hours and minutes with their units
    // from an hour ("5h 27m"), days, hours and minutes from a day; counting up to a goal adds " / " and
    // the goal in the same unit.
    QString formattedDuration(double seconds) const;
    // Seconds between refreshes at `now`: 1 within the last (or first) hour, else 60.
    int refreshIntervalSeconds(const QDateTime& now) const;
    // The share of the goal elapsed at `now`, capped at 1; nothing without a goal of at least a minute, or
    // before the start.
    std::optional<double> progress(const QDateTime& now) const;

    static QString finishedText();
    // The end of a session without a goal counting down.
    static QDateTime distantFuture();
};

} // namespace tarnwick
