#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarnwick::platform {

// One of the user's event calendars, identified by `id`.
struct EventCalendar
{
    QString id;
    QString name;
    QString account; // empty when the calendar belongs to no account

    bool operator==(const EventCalendar&) const = default;

    // By account, then name: plain, case-sensitive text order, not the locale's.
    static void sort(QList<EventCalendar>& calendars);
};

size_t qHash(const EventCalendar& calendar, size_t seed = 0);

} // namespace tarnwick::platform

Q_DECLARE_METATYPE(tarnwick::platform::EventCalendar)
