#pragma once

#include "Platform/Calendar/CalendarAccess.h"
#include "Platform/Calendar/CalendarEvent.h"
#include "Platform/Calendar/EventCalendar.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

namespace tarnwick::platform {

// What one read of a range found. A read can come back incomplete: some calendars could not be read
// (their events are missing), or the store did not answer at all (nothing was read). Neither is the
// same as a range without events.
struct CalendarRead
{
    QList<CalendarEvent> events;
    QStringList failedCalendarIds; // by id, in no particular order
    bool storeFailed = false;

    bool failed() const { return storeFailed || !failedCalendarIds.isEmpty(); }
    bool operator==(const CalendarRead&) const = default;
};

// Reads the user's own calendars; never writes to them. Main thread. Every read answers from the
// current access: without `granted`, calendars and events are empty.
class CalendarReader : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~CalendarReader() override = default;

    virtual CalendarAccess currentAccess() const = 0;
    // Resolves the access (there is no prompt here) and answers it as it then stands.
    virtual QCoro::Task<CalendarAccess> requestAccess() = 0;
    // The event calendars, by account then name.
    virtual QList<EventCalendar> calendars() const = 0;
    // Every occurrence overlapping [start, end) in all calendars, repeating events expanded, cancelled
    // ones left out and declined ones kept. Empty when end is not after start, and not failed when
    // there is no access.
    virtual QCoro::Task<CalendarRead> events(QDateTime start, QDateTime end) = 0;
    // Calendars that failed are kept out of reads until something changes; this has the next read try
    // them again.
    virtual void retryFailedCalendars() = 0;
    // From now on, `changed` follows every change of the calendars or their events.
    virtual void startObserving() = 0;
    // Nothing shows calendars any more (the window closed): lets go of the store, its threads and what it
    // keeps, until the next read. Access and the calendars stay as last known meanwhile.
    virtual void letGo() { }

Q_SIGNALS:
    void changed();
};

} // namespace tarnwick::platform
