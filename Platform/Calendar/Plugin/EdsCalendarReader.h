#pragma once

#include "Platform/Calendar/CalendarReader.h"

#include <QHash>
#include <QThread>

namespace tarnwick::platform {

class EdsCalendarWorker;

// One read's answer, told once. A signal told for every answer would reach each read still waiting,
// and QCoro's await of a signal takes it queued: a second answer queued for a read that has already
// finished would run on the freed state of its wait.
class PendingCalendarRead final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    CalendarRead read;

Q_SIGNALS:
    void answered();
};

// The user's calendars from the desktop's calendar store (Evolution Data Server): local, online-account
// and network calendars alike. There is no prompt: access is `notAsked` until the store answered,
// `granted` when it could be reached, `denied` (with the reason in the log) when it could not. The store
// is reached only once access or events are asked for, and its going never waits on it for long.
class EdsCalendarReader final : public CalendarReader
{
    Q_OBJECT

public:
    // Seconds to wait for one answer of the store before giving up on it.
    static constexpr int answerTimeoutMs = 60000;
    // How long the reader's end waits for the store's thread before leaving it behind.
    static constexpr int stopTimeoutMs = 300;

    explicit EdsCalendarReader(QObject* parent = nullptr);
    ~EdsCalendarReader() override;

    CalendarAccess currentAccess() const override { return m_access; }
    // Reaches the store on the first call.
    QCoro::Task<CalendarAccess> requestAccess() override;
    QList<EventCalendar> calendars() const override;
    // Asked before the access was, it asks for the access first.
    // A store that does not answer in time fails the read.
    QCoro::Task<CalendarRead> events(QDateTime start, QDateTime end) override;
    void retryFailedCalendars() override;
    void startObserving() override;

Q_SIGNALS:
    void accessSettled();

private:
    void reachStore();

    // Owned, unless the reader's end had to leave a thread stuck in the store behind.
    QThread* m_thread = nullptr;
    EdsCalendarWorker* m_worker = nullptr;
    bool m_started = false;
    CalendarAccess m_access = CalendarAccess::notAsked;
    QList<EventCalendar> m_calendars;
    quint64 m_lastRequest = 0;
    // The reads waiting for the store, by request; each is the reader's child until its read has its answer.
    QHash<quint64, PendingCalendarRead*> m_pending;
    bool m_observing = false;
};

} // namespace tarnwick::platform
