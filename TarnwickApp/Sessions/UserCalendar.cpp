#include "TarnwickApp/Sessions/UserCalendar.h"

#include <QLocale>
#include <chrono>
#include <mutex>
#include <optional>

namespace tarnwick {

UserCalendar UserCalendar::current()
{
    return UserCalendar { systemZone(), QLocale::system().firstDayOfWeek() };
}

// Qt reads the zone from the system's files on every call, and the open window's models ask for it every
// second while a session runs; a new zone shows within a minute.
QTimeZone UserCalendar::systemZone()
{
    static std::mutex mutex;
    static QTimeZone zone;
    static std::optional<std::chrono::steady_clock::time_point> readAt;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex);
    if (!readAt || now - *readAt >= std::chrono::minutes(1)) {
        zone = QTimeZone::systemTimeZone();
        readAt = now;
    }
    return zone;
}

} // namespace tarnwick
