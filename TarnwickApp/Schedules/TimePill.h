#pragma once

#include <QString>

namespace tarnwick {

// The arithmetic of the time pill, an editor of one minute of the day (0...1439) shown as an hour and a
// minute field: what the fields show for a value, and the value that typed text, the arrow keys and the
// AM/PM switch give. No widgets.
namespace TimePill {

enum class Field
{
    hour,
    minute
};

struct Texts
{
    QString hour;
    QString minute;
    bool operator==(const Texts&) const = default;
};

// The fields for a value: "7"/"12" on a 12-hour clock, "07" on a 24-hour one; minutes always "05".
Texts texts(qint64 minuteOfDay, bool twelveHour);
// The value the typed texts give: unreadable text keeps that part of `current`, numbers are clamped
// (minutes 0...59; hours 1...12 kept in `current`'s half of the day, or 0...23).
qint64 commit(const Texts& typed, qint64 current, bool twelveHour);
// One hour (wrapping around midnight) or one minute (wrapping within the hour) up or down.
qint64 step(qint64 minuteOfDay, Field field, int delta);
// AM and PM swapped.
qint64 toggleHalfOfDay(qint64 minuteOfDay);
// Digits only, at most two.
QString filterDigits(const QString& text);

} // namespace TimePill
} // namespace tarnwick
