#pragma once

namespace tarnwick {

// up: the timer shows the time elapsed since the start; down: the time left until the goal.
enum class SessionTimerCountDirection
{
    up,
    down
};

inline bool countsUp(SessionTimerCountDirection direction)
{
    return direction == SessionTimerCountDirection::up;
}

inline bool countsDown(SessionTimerCountDirection direction)
{
    return direction == SessionTimerCountDirection::down;
}

} // namespace tarnwick
