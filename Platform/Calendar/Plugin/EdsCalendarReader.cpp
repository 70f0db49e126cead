/*
 * Turns calls on the caller's side into work for a worker on its own thread, and the worker's
 * signals back into awaitable answers. The first request for access or events starts the thread;
 * the worker then reports success or failure, which settles m_access and wakes whoever waits for
 * it. Each read gets a number and a pending object listed under it, and the worker's answer finds
 * its read by that number. The reader's own state is touched only on the reader's thread, so it
 * needs no lock; work is posted to the worker as queued calls, and only cancel() is called
 * directly.
 */
#include "Platform/Calendar/Plugin/EdsCalendarReader.h"

#include "Platform/Calendar/Plugin/EdsCalendarWorker.h"
#include "Platform/PlatformLog.h"

#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QPointer>

namespace tarnwick::platform {

EdsCalendarReader::EdsCalendarReader(QObject* parent)
    : CalendarReader(parent)
    , m_thread(new QThread)
    , m_worker(new EdsCalendarWorker)
{
    qRegisterMetaType<QList<EventCalendar>>();
    qRegisterMetaType<QList<CalendarEvent>>();
    m_thread->setObjectName(QStringLiteral("calendar-store"));
    // An object with a parent cannot change threads, so the worker is made without one and deleted
    // by hand in the destructor.
    m_worker->moveToThread(m_thread);
    connect(m_worker, &EdsCalendarWorker::opened, this, [this](const QList<EventCalendar>& calendars) {
        m_access = CalendarAccess::granted;
        m_calendars = calendars;
        // An earlier startObserving() only set the flag; the wish is carried out here, once there
        // is a store to follow.
        if (m_observing)
            QMetaObject::invokeMethod(m_worker, &EdsCalendarWorker::observe, Qt::QueuedConnection);
        Q_EMIT accessSettled();
        Q_EMIT changed();
    });
    connect(m_worker, &EdsCalendarWorker::unavailable, this, [this](const QString& reason) {
        qCWarning(lcPlatform).noquote()
            << "The calendar store cannot be reached; calendars stay hidden:" << reason;
        m_access = CalendarAccess::denied;
        m_calendars.clear();
        Q_EMIT accessSettled();
        Q_EMIT changed();
    });
    connect(m_worker, &EdsCalendarWorker::calendarsRead, this,
        [this](const QList<EventCalendar>& calendars) { m_calendars = calendars; });
    connect(m_worker, &EdsCalendarWorker::changed, this, &CalendarReader::changed);
    connect(m_worker, &EdsCalendarWorker::fetched, this,
        [this](quint64 request, const QList<CalendarEvent>& events, const QStringList& failedCalendarIds) {
            // A read that gave up waiting is no longer listed.
            PendingCalendarRead* pending = m_pending.take(request);
            if (!pending)
                return;
            pending->read.events = events;
            pending->read.failedCalendarIds = failedCalendarIds;
            Q_EMIT pending->answered();
        });
}

EdsCalendarReader::~EdsCalendarReader()
{
    // A thread that never started has no loop to run the posted stop, so that case goes straight
    // to the deletes.
    if (m_started) {
        // Called directly: posted, it would queue up behind the very call it has to interrupt.
        m_worker->cancel();
        EdsCalendarWorker* worker = m_worker;
        // Stops the worker's loop once it has let go of the store; posted in that order so quit() cannot
        // overtake the letting go.
        QMetaObject::invokeMethod(
            m_worker,
            [worker] {
                worker->stop();
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
        if (!m_thread->wait(QDeadlineTimer(stopTimeoutMs))) {
            // A call into the store that does not honour the cancellation: the program does not wait
            // for it. The thread and its worker are left to end with the process.
            qCWarning(lcPlatform) << "The calendar store did not let go in time; not waiting for it";
            disconnect(m_worker, nullptr, this, nullptr);
            return;
        }
    }
    // Reached with the thread ended or never started, so no worker code can still be running when
    // it is deleted from here.
    delete m_worker;
    delete m_thread;
}

void EdsCalendarReader::reachStore()
{
    if (m_started)
        return;
    m_started = true;
    m_thread->start();
    QMetaObject::invokeMethod(m_worker, &EdsCalendarWorker::start, Qt::QueuedConnection);
}

QCoro::Task<CalendarAccess> EdsCalendarReader::requestAccess()
{
    reachStore();
    if (m_access == CalendarAccess::notAsked) {
        QPointer<EdsCalendarReader> self(this);
        // A timeout leaves m_access at notAsked, and the caller gets that; a later call waits
        // again, while reachStore() does not start the thread twice.
        co_await qCoro(this, &EdsCalendarReader::accessSettled, std::chrono::milliseconds(answerTimeoutMs));
        if (!self)
            co_return CalendarAccess::notAsked;
    }
    const CalendarAccess access = m_access;
    co_return access;
}

QList<EventCalendar> EdsCalendarReader::calendars() const
{
    if (m_access != CalendarAccess::granted)
        return {};
    return m_calendars;
}

QCoro::Task<CalendarRead> EdsCalendarReader::events(QDateTime start, QDateTime end)
{
    CalendarRead read;
    if (end <= start)
        co_return read;
    QPointer<EdsCalendarReader> self(this);
    if (m_access == CalendarAccess::notAsked) {
        co_await requestAccess();
        if (!self)
            co_return read;
    }
    if (m_access != CalendarAccess::granted)
        co_return read;
    const quint64 request = ++m_lastRequest;
    auto* pending = new PendingCalendarRead(this);
    m_pending.insert(request, pending);
    // The lambda runs on the worker's thread, so it carries copies and a plain worker pointer and
    // stays off the reader's members.
    EdsCalendarWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, request, start, end] { worker->fetch(request, start, end); },
        Qt::QueuedConnection);
    const auto answer
        = co_await qCoro(pending, &PendingCalendarRead::answered, std::chrono::milliseconds(answerTimeoutMs));
    // The reader's end took the pending read with it.
    if (!self)
        co_return read;
    // After a timeout this makes a late answer find nothing; after an answer the entry has already
    // been taken.
    m_pending.remove(request);
    // Resumed from its own signal: it goes once that call has returned.
    pending->deleteLater();
    if (!answer) {
        qCWarning(lcPlatform) << "The calendar store did not answer in time";
        read.storeFailed = true;
        co_return read;
    }
    co_return pending->read;
}

void EdsCalendarReader::retryFailedCalendars()
{
    if (m_started)
        QMetaObject::invokeMethod(m_worker, &EdsCalendarWorker::retryFailed, Qt::QueuedConnection);
}

void EdsCalendarReader::startObserving()
{
    m_observing = true;
    if (m_access == CalendarAccess::granted)
        QMetaObject::invokeMethod(m_worker, &EdsCalendarWorker::observe, Qt::QueuedConnection);
}

} // namespace tarnwick::platform
