#pragma once

#include <functional>

namespace tarnwick::platform {

// Runs the event loop until `done` holds or the deadline passes, for work that answers from another
// thread or process in its own time: the condition is looked at again on every event and every few
// milliseconds. The deadline only bounds a failing test; a passing one returns as soon as it can.
bool waitUntil(const std::function<bool()>& done, int deadlineMs = 30000);

} // namespace tarnwick::platform
