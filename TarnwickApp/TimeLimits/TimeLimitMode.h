#pragma once

#include <QString>
#include <array>
#include <optional>

namespace tarnwick {

// What happens when a limit's time is up: `soft` may be extended five minutes at a time, `strict`
// stays closed until the next day unless an emergency exit is spent.
enum class TimeLimitMode
{
    soft,
    strict
};

inline constexpr std::array<TimeLimitMode, 2> allTimeLimitModes { TimeLimitMode::soft,
    TimeLimitMode::strict };

// "soft" or "strict".
QString toString(TimeLimitMode mode);
// The exact stored text only; anything else is no mode.
std::optional<TimeLimitMode> timeLimitModeFromString(const QString& text);

} // namespace tarnwick
