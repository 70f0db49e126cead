/*
 * Maps the two modes to their stored texts and back.
 */
#include "TarnwickApp/TimeLimits/TimeLimitMode.h"

namespace tarnwick {

QString toString(TimeLimitMode mode)
{
    switch (mode) {
    case TimeLimitMode::soft:
        return QStringLiteral("soft");
    case TimeLimitMode::strict:
        return QStringLiteral("strict");
    }
    return {};
}

std::optional<TimeLimitMode> timeLimitModeFromString(const QString& text)
{
    // Searches through toString(), so both directions share one spelling. The comparison is
    // case-sensitive: "Soft" finds no mode.
    for (const TimeLimitMode mode : allTimeLimitModes) {
        if (toString(mode) == text)
            return mode;
    }
    return std::nullopt;
}

} // namespace tarnwick
