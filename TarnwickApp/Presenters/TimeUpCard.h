#pragma once

#include <QString>
#include <functional>

namespace tarnwick {

// The time-up card's texts and the two actions its buttons may offer.
struct TimeUpCard
{
    QString title;
    QString line;
    bool isStrict = false;
    std::function<void()> onMore;
    std::function<void()> onEmergencyExit;
};

} // namespace tarnwick
