#pragma once

#include <QDateTime>
#include <optional>

namespace tarnwick {

// The rising scale of quick successive picks: each step within 1.5 s of the last climbs one note (up
// to 14), a longer pause or a clock that went back starts again at 0.
struct BerryNoteLadder
{
    static constexpr int topStep = 14;
    static constexpr qint64 burstMs = 1500;

    std::optional<QDateTime> last;
    int step = 0;

    bool operator==(const BerryNoteLadder&) const = default;

    int next(const QDateTime& now)
    {
        if (last && *last <= now && last->msecsTo(now) <= burstMs)
            step = std::min(step + 1, topStep);
        else
            step = 0;
        last = now;
        return step;
    }
};

} // namespace tarnwick
