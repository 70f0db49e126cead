#pragma once

#include "Platform/Calendar/CalendarEvent.h"
#include "Platform/Calendar/EventCalendar.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace tarnwick::platform {

// Talks to the desktop's calendar store (Evolution Data Server) on a thread of its own, so its
// blocking calls never hold up the main thread; GLib delivers the store's signals on that thread's
// event loop. Every answer leaves as a signal.
class EdsCalendarWorker final : public QObject
{
    Q_OBJECT

public:
    EdsCalendarWorker();
    ~EdsCalendarWorker() override;

    // Makes the store's blocking call in progress, and every later one, give up at once. Any thread.
    void cancel();

public Q_SLOTS:
    void start();
    void fetch(quint64 request, const QDateTime& start, const QDateTime& end);
    void observe();
    // The calendars that failed are tried again at the next fetch.
    void retryFailed();
    // Lets go of the store; on the worker's thread, before it ends.
    void stop();

Q_SIGNALS:
    void opened(const QList<tarnwick::platform::EventCalendar>& calendars);
    void unavailable(const QString& reason);
    void calendarsRead(const QList<tarnwick::platform::EventCalendar>& calendars);
    // `failedCalendarIds`: the calendars that could not be read; their events are missing.
    void fetched(quint64 request, const QList<tarnwick::platform::CalendarEvent>& events,
        const QStringList& failedCalendarIds);
    void changed();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tarnwick::platform
