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
    QCoro::Task<QList<CalendarEvent>> events(QDateTime start, QDateTime end) override;
    void startObserving() override { ++observeCount; }

    // A change made elsewhere, as the store would announce it.
    void announceChange() { Q_EMIT changed(); }

    CalendarAccess access = CalendarAccess::notAsked;
    std::optional<CalendarAccess> accessAfterRequest;
    QList<EventCalendar> storedCalendars;
    QList<CalendarEvent> storedEvents;
    int requestCount = 0;
    int fetchCount = 0;
    int observeCount = 0;
};

} // namespace tarnwick::platform::testing
