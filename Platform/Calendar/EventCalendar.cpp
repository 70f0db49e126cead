/*
 * Orders calendars for display by account and then name, and hashes them over the same fields that
 * equality compares.
 */
#include "Platform/Calendar/EventCalendar.h"

#include <QHashFunctions>
#include <algorithm>

namespace tarnwick::platform {

void EventCalendar::sort(QList<EventCalendar>& calendars)
{
    // Canonical composition first, so one name typed two ways orders the same.
    const auto key = [](const QString& text) { return text.normalized(QString::NormalizationForm_C); };
    // Stable, so calendars with equal account and name keep their incoming order. An empty account
    // sorts before the others.
    std::stable_sort(calendars.begin(), calendars.end(), [&](const EventCalendar& a, const EventCalendar& b) {
        const int byAccount = key(a.account).compare(key(b.account));
        if (byAccount != 0)
            return byAccount < 0;
        // Names decide only within one account.
        return key(a.name).compare(key(b.name)) < 0;
    });
}

size_t qHash(const EventCalendar& calendar, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, calendar.id);
    seed = combine(seed, calendar.name);
    seed = combine(seed, calendar.account);
    return seed;
}

} // namespace tarnwick::platform
