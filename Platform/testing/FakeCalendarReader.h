#pragma once

#include "Platform/Calendar/CalendarReader.h"

#include <QList>

namespace tarnwick::platform::testing {

// A calendar store in memory. `access` is what the system would report; `accessAfterRequest`, when
// set, is what a request turns it into.
class FakeCalendarReader final : public CalendarReader
{
    Q_OBJECT

public:
    CalendarAccess currentAccess() const override { return access; }
    QCoro::Task<CalendarAccess> requestAccess() override;
    QList<EventCalendar> calendars() const override;
    QCoro::Task<CalendarRead> events(QDateTime start, QDateTime end) override;
    void retryFailedCalendars() override { ++retryCount; }
    void startObserving() override { ++observeCount; }

    // A change made elsewhere, as the store would announce it.
    void announceChange() { Q_EMIT changed(); }

    CalendarAccess access = CalendarAccess::notAsked;
    std::optional<CalendarAccess> accessAfterRequest;
    QList<EventCalendar> storedCalendars;
    QList<CalendarEvent> storedEvents;
    // Reads fail for these calendars (their events are left out), or for the whole store.
    QStringList failingCalendarIds;
    bool storeFails = false;
    int requestCount = 0;
    int fetchCount = 0;
    int observeCount = 0;
    int retryCount = 0;
};

} // namespace tarnwick::platform::testing
