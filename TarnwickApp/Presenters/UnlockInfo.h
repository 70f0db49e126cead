#pragma once

#include <QString>

namespace tarnwick {

// What the unlock scene shows for a session that just ended.
struct UnlockInfo
{
    QString kicker;
    QString title;
    QString line;
    bool confetti = false;

    bool operator==(const UnlockInfo&) const = default;
};

} // namespace tarnwick
