/*
 * Opens the desktop's calendar registry, reads the event instances of a time range and reports
 * changes, using blocking calls on the worker's thread. start() has to succeed first: without a
 * registry, fetch() answers with empty lists and observe() returns at once. Private keeps one
 * Calendar per source id, connects its client on first use and adds a live view only while
 * observing. A calendar that fails is marked and left alone until a registry change or
 * retryFailed() clears the mark. stop() gives everything back while the thread's loop still runs.
 */
#include "Platform/Calendar/Plugin/EdsCalendarWorker.h"

#include <QHash>
#include <QSet>
#include <QTimeZone>
#include <QTimer>

// GLib's headers name a struct member "signals"; the project builds without Qt's keywords.
#include "Platform/PlatformLog.h"

#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

namespace tarnwick::platform {

namespace {

constexpr guint32 connectTimeoutSeconds = 15;
constexpr int changeCoalesceMs = 250;

QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Takes the pointer by reference, so the caller's variable is null afterwards and can go into the
// next GLib call, which expects it null. The message is copied before the error that holds it is
// freed.
QString takeError(GError*& error)
{
    const QString message = error ? fromUtf8(error->message) : QStringLiteral("unknown failure");
    g_clear_error(&error);
    return message;
}

// A cancelled call is the reader letting go of the store on purpose, not a failure worth a warning.
void warnUnlessCancelled(const char* what, GError*& error)
{
    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        qCWarning(lcPlatform).noquote() << what << takeError(error);
    // Does nothing after the warning, where takeError() has already cleared the error; it frees
    // the one that stood for a cancellation.
    g_clear_error(&error);
}

// An address as attendees and identities write it: without "mailto:", in lower case.
QString bareAddress(const QString& address)
{
    QString bare = address.trimmed();
    if (bare.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        bare = bare.mid(7);
    return bare.toLower();
}

// Gives UTC for each kind of iCalendar time: a date alone, a UTC time, a floating time, and a time
// with a zone. A date alone becomes the start of that day in the user's zone, so 1 June in a zone
// two hours ahead of UTC gives 31 May 22:00 UTC.
QDateTime toDateTime(ICalTime* time, const QTimeZone& local)
{
    const QDate date(i_cal_time_get_year(time), i_cal_time_get_month(time), i_cal_time_get_day(time));
    if (i_cal_time_is_date(time))
        return date.startOfDay(local).toUTC();
    const QTime clock(i_cal_time_get_hour(time), i_cal_time_get_minute(time), i_cal_time_get_second(time));
    if (i_cal_time_is_utc(time))
        return QDateTime(date, clock, QTimeZone::utc());
    if (!i_cal_time_get_tzid(time))
        return QDateTime(date, clock, local).toUTC(); // floating: the user's own zone
    // The time carries its own zone here, so libical converts it; the result is a new object,
    // owned by this function and released below.
    ICalTime* utc = i_cal_time_convert_to_zone(time, i_cal_timezone_get_utc_timezone());
    const QDateTime converted(
        QDate(i_cal_time_get_year(utc), i_cal_time_get_month(utc), i_cal_time_get_day(utc)),
        QTime(i_cal_time_get_hour(utc), i_cal_time_get_minute(utc), i_cal_time_get_second(utc)),
        QTimeZone::utc());
    g_object_unref(utc);
    return converted;
}

// One calendar of the store and what has been opened for it. The client is null until first use,
// and a view exists only together with a client. The struct frees nothing by itself, so release()
// has to run before an entry is erased.
struct Calendar
{
    EventCalendar info;
    ECalClient* client = nullptr;
    ECalClientView* view = nullptr;
    QString ownAddress; // the address the calendar's account answers invitations with
    bool failed = false;
};

// Handed through the store's untyped data pointer to collectInstance(). The pointers are borrowed
// from fetch(), which keeps their targets alive because the generating call returns only when it
// is done.
struct FetchContext
{
    const Calendar* calendar;
    const QSet<QString>* userAddresses;
    QTimeZone local;
    QList<CalendarEvent>* found;
    int instances = 0; // every instance the store gave, cancelled ones too
};

// Called by the store for each instance in the range. Returning TRUE asks for the next one, so a
// cancelled instance is skipped without ending the run.
gboolean collectInstance(ICalComponent* component, ICalTime* instanceStart, ICalTime* instanceEnd,
    gpointer data, GCancellable*, GError**)
{
    auto* context = static_cast<FetchContext*>(data);
    // Counted before the cancelled ones are dropped, so that a range holding nothing else does not
    // look like a store that gave no answer.
    ++context->instances;
    if (i_cal_component_get_status(component) == I_CAL_STATUS_CANCELLED)
        return TRUE;
    CalendarEvent event;
    event.start = toDateTime(instanceStart, context->local);
    event.end = toDateTime(instanceEnd, context->local);
    // An end before the start is raised to the start: 10:00 to 09:00 becomes a zero-length event
    // at 10:00.
    if (event.end < event.start)
        event.end = event.start;
    // A uid is unique within one calendar only; the calendar's id keeps copies in two calendars apart.
    const QString identifier
        = context->calendar->info.id + QLatin1Char(':') + fromUtf8(i_cal_component_get_uid(component));
    // The instances of a repeating event share one uid, so the start goes in as well. Calendar
    // "work" and uid "a1" make the identifier "work:a1".
    event.id = CalendarEvent::occurrenceId(identifier, event.start);
    event.title = fromUtf8(i_cal_component_get_summary(component));
    event.isAllDay = i_cal_time_is_date(instanceStart);
    event.calendarId = context->calendar->info.id;
    event.calendarName = context->calendar->info.name;

    // Looks for the user among the attendees; the first match decides and ends the search. With no
    // match, or a match without a participation status, isDeclined keeps its initial value.
    for (ICalProperty* attendee = i_cal_component_get_first_property(component, I_CAL_ATTENDEE_PROPERTY);
         attendee; attendee = i_cal_component_get_next_property(component, I_CAL_ATTENDEE_PROPERTY)) {
        const QString address = bareAddress(fromUtf8(i_cal_property_get_attendee(attendee)));
        const bool isUser = context->userAddresses->contains(address)
            || (!context->calendar->ownAddress.isEmpty() && address == context->calendar->ownAddress);
        if (isUser) {
            if (ICalParameter* status
                = i_cal_property_get_first_parameter(attendee, I_CAL_PARTSTAT_PARAMETER)) {
                event.isDeclined = i_cal_parameter_get_partstat(status) == I_CAL_PARTSTAT_DECLINED;
                g_object_unref(status);
            }
            // Each property arrives with a reference of its own, so leaving the loop early has to
            // release it just as the end of a round does.
            g_object_unref(attendee);
            break;
        }
        g_object_unref(attendee);
    }
    context->found->append(event);
    return TRUE;
}

} // namespace

// The store's objects in here belong to the worker's thread. The cancellable is the exception:
// cancel() uses it from other threads, which GLib allows.
struct EdsCalendarWorker::Private
{
    EdsCalendarWorker* q;
    // Every blocking call of the store honours it, so that a quit never waits for a slow store.
    GCancellable* cancellable = g_cancellable_new();
    GDBusConnection* bus = nullptr;
    ESourceRegistry* registry = nullptr;
    QList<gulong> registryHandlers;
    QHash<QString, Calendar> calendars; // by id
    QSet<QString> userAddresses;
    bool observing = false;
    bool changePending = false;

    // Reads the user's mail addresses and the enabled calendars afresh, and brings the map into
    // line with them. A calendar already known gets new info but keeps its client and view, a new
    // one starts unconnected, and one that is gone is released and erased. The returned list is
    // sorted; the map has no order.
    QList<EventCalendar> readCalendars()
    {
        userAddresses.clear();
        GList* identities = e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_MAIL_IDENTITY);
        for (GList* it = identities; it; it = it->next) {
            auto* extension = static_cast<ESourceMailIdentity*>(
                e_source_get_extension(E_SOURCE(it->data), E_SOURCE_EXTENSION_MAIL_IDENTITY));
            const QString address = bareAddress(fromUtf8(e_source_mail_identity_get_address(extension)));
            if (!address.isEmpty())
                userAddresses.insert(address);
        }
        // The list holds a reference to each source, so both the list and the references are given
        // back.
        g_list_free_full(identities, g_object_unref);

        QList<EventCalendar> list;
        QSet<QString> present;
        GList* sources = e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_CALENDAR);
        for (GList* it = sources; it; it = it->next) {
            ESource* source = E_SOURCE(it->data);
            EventCalendar calendar;
            calendar.id = fromUtf8(e_source_get_uid(source));
            calendar.name = fromUtf8(e_source_get_display_name(source));
            // The account's name is the display name of the parent source; without a parent in the
            // registry it stays empty.
            if (const gchar* parentUid = e_source_get_parent(source)) {
                if (ESource* parent = e_source_registry_ref_source(registry, parentUid)) {
                    calendar.account = fromUtf8(e_source_get_display_name(parent));
                    g_object_unref(parent);
                }
            }
            list.append(calendar);
            present.insert(calendar.id);
            calendars[calendar.id].info = calendar;
        }
        g_list_free_full(sources, g_object_unref);
        // erase() already gives the next position, so the iterator is advanced only where the
        // entry stays.
        for (auto it = calendars.begin(); it != calendars.end();) {
            if (present.contains(it.key())) {
                ++it;
            } else {
                release(*it);
                it = calendars.erase(it);
            }
        }
        EventCalendar::sort(list);
        return list;
    }

    // Drops the view before the client, and disconnects before stopping, so that no late notice
    // reaches this object. Both pointers are null afterwards: a second call does nothing, and
    // clientOf() would connect afresh.
    void release(Calendar& calendar)
    {
        if (calendar.view) {
            g_signal_handlers_disconnect_by_data(calendar.view, this);
            e_cal_client_view_stop(calendar.view, nullptr);
            g_clear_object(&calendar.view);
        }
        g_clear_object(&calendar.client);
    }

    // Connects the calendar's client on first use; a calendar that cannot be opened is left out (once
    // logged, and reported as failed by every fetch) until the registry changes or a retry.
    ECalClient* clientOf(Calendar& calendar)
    {
        // A failed calendar has no client, so this gives null for it without another blocking
        // attempt.
        if (calendar.client || calendar.failed)
            return calendar.client;
        ESource* source = e_source_registry_ref_source(registry, calendar.info.id.toUtf8().constData());
        if (!source) {
            calendar.failed = true;
            return nullptr;
        }
        GError* error = nullptr;
        EClient* client = e_cal_client_connect_sync(
            source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, connectTimeoutSeconds, cancellable, &error);
        g_object_unref(source);
        if (!client) {
            warnUnlessCancelled("A calendar could not be opened:", error);
            calendar.failed = true;
            return nullptr;
        }
        calendar.client = E_CAL_CLIENT(client);
        const QByteArray zoneId = QTimeZone::systemTimeZoneId();
        // The client needs the user's zone to place times that carry none; an id libical does not
        // know leaves the client's default as it is.
        if (ICalTimezone* zone = i_cal_timezone_get_builtin_timezone(zoneId.constData()))
            e_cal_client_set_default_timezone(calendar.client, zone);
        gchar* address = nullptr;
        // The address is a help for recognising the user among attendees, not a condition: if it
        // cannot be read, ownAddress stays empty and the calendar is used all the same.
        if (e_client_get_backend_property_sync(
                client, E_CAL_BACKEND_PROPERTY_CAL_EMAIL_ADDRESS, &address, cancellable, nullptr)) {
            calendar.ownAddress = bareAddress(fromUtf8(address));
        }
        g_free(address);
        return calendar.client;
    }

    void watch(Calendar& calendar)
    {
        // A calendar already watched is left as it is, so this can be called for the whole map
        // after each registry change. Otherwise it may connect the client, and so may mark the
        // calendar as failed.
        if (calendar.view || !clientOf(calendar))
            return;
        GError* error = nullptr;
        ECalClientView* view = nullptr;
        // The query "#t" is true for each object, so the view covers the whole calendar and not
        // just a range.
        if (!e_cal_client_get_view_sync(calendar.client, "#t", &view, cancellable, &error)) {
            warnUnlessCancelled("A calendar's changes cannot be followed:", error);
            return;
        }
        // The objects already there are no change.
        e_cal_client_view_set_flags(view, E_CAL_CLIENT_VIEW_FLAGS_NONE, nullptr);
        // Connected before the view starts, so that no early change is missed. The swapped form
        // passes the data pointer first, and that is all the handler takes: a notice does not say
        // what changed.
        for (const char* name : { "objects-added", "objects-modified", "objects-removed" })
            g_signal_connect_swapped(view, name, G_CALLBACK(&Private::onViewChange), this);
        e_cal_client_view_start(view, &error);
        // Starting a view returns nothing, so the error alone tells of a failure. The view is
        // stored only once it runs; otherwise a later watch() would take the calendar for
        // followed.
        if (error) {
            warnUnlessCancelled("A calendar's changes cannot be followed:", error);
            g_signal_handlers_disconnect_by_data(view, this);
            g_object_unref(view);
            return;
        }
        calendar.view = view;
    }

    // Generating instances swallows the store's errors and gives nothing, so an empty result is checked
    // by asking for the range's objects again: that fails where the store cannot answer, and is cheap
    // where the range is truly empty.
    bool answers(Calendar& calendar, const QDateTime& start, const QDateTime& end)
    {
        // Newly allocated text in UTC, in the form make-time reads: second 0 of the epoch gives
        // 19700101T000000Z.
        gchar* from = isodate_from_time_t(time_t(start.toSecsSinceEpoch()));
        gchar* to = isodate_from_time_t(time_t(end.toSecsSinceEpoch()));
        const QByteArray query
            = QStringLiteral("(occur-in-time-range? (make-time \"%1\") (make-time \"%2\"))")
                  .arg(fromUtf8(from), fromUtf8(to))
                  .toUtf8();
        g_free(from);
        g_free(to);
        GSList* objects = nullptr;
        GError* error = nullptr;
        if (!e_cal_client_get_object_list_sync(
                calendar.client, query.constData(), &objects, cancellable, &error)) {
            warnUnlessCancelled("A calendar could not be read:", error);
            return false;
        }
        g_slist_free_full(objects, g_object_unref);
        return true;
    }

    static void onViewChange(Private* self) { self->announceChange(); }

    // Runs for each registry signal connected in start(). The marks are cleared first, so that
    // watch() tries formerly failed calendars again. The new list goes out before the change
    // notice, so whoever reloads on that notice already finds the new calendars.
    static void onRegistryChange(Private* self)
    {
        for (Calendar& calendar : self->calendars)
            calendar.failed = false;
        Q_EMIT self->q->calendarsRead(self->readCalendars());
        if (self->observing) {
            for (Calendar& calendar : self->calendars)
                self->watch(calendar);
        }
        self->announceChange();
    }

    // Bursts of changes (a sync brings many) leave as one notice.
    void announceChange()
    {
        // The first change starts the wait and later ones do not extend it, so a steady stream
        // cannot hold the notice back. Changes at 0, 100 and 200 ms leave as one notice at 250 ms;
        // one at 300 ms starts a new wait.
        if (changePending)
            return;
        changePending = true;
        // With the worker as context, a timer still running when the worker is deleted never calls
        // back into freed state.
        QTimer::singleShot(changeCoalesceMs, q, [this] {
            changePending = false;
            Q_EMIT q->changed();
        });
    }
};

EdsCalendarWorker::EdsCalendarWorker()
    : d(std::make_unique<Private>())
{
    d->q = this;
}

// Frees only the cancellable, which exists from construction. The bus, registry, clients and views
// are for stop() to give back; a worker that was never started has none.
EdsCalendarWorker::~EdsCalendarWorker()
{
    g_object_unref(d->cancellable);
}

void EdsCalendarWorker::cancel()
{
    g_cancellable_cancel(d->cancellable);
}

// Ends in exactly one of two signals, opened or unavailable. Each failing exit leaves bus and
// registry null, which is how the other slots know there is no store.
void EdsCalendarWorker::start()
{
    GError* error = nullptr;
    d->bus = g_bus_get_sync(G_BUS_TYPE_SESSION, d->cancellable, &error);
    if (!d->bus) {
        Q_EMIT unavailable(takeError(error));
        return;
    }
    // GLib ends the whole program when the session bus goes away; a running focus session must outlive it.
    g_dbus_connection_set_exit_on_close(d->bus, FALSE);
    d->registry = e_source_registry_new_sync(d->cancellable, &error);
    if (!d->registry) {
        g_clear_object(&d->bus);
        Q_EMIT unavailable(takeError(error));
        return;
    }
    // A registry client is made even where no registry runs; a running one always has its built-in
    // personal calendar.
    ESource* builtin = e_source_registry_ref_builtin_calendar(d->registry);
    if (!builtin) {
        g_clear_object(&d->registry);
        g_clear_object(&d->bus);
        Q_EMIT unavailable(QStringLiteral("the calendar store's registry is not running"));
        return;
    }
    g_object_unref(builtin);
    // Connected before the list is read, so that a source added in between still leads to a new
    // list.
    for (const char* name : { "source-added", "source-removed", "source-enabled", "source-disabled" }) {
        d->registryHandlers.append(
            g_signal_connect_swapped(d->registry, name, G_CALLBACK(&Private::onRegistryChange), d.get()));
    }
    Q_EMIT opened(d->readCalendars());
}

// Goes through the calendars one after another and emits one answer per request, even when the
// store was never opened, so that the waiting read can end. A calendar that fails is listed by id
// and does not stop the others.
void EdsCalendarWorker::fetch(quint64 request, const QDateTime& start, const QDateTime& end)
{
    QList<CalendarEvent> found;
    QStringList failed;
    if (d->registry) {
        for (Calendar& calendar : d->calendars) {
            // Noted before clientOf(), which fills in the client.
            const bool connecting = !calendar.client;
            ECalClient* client = d->clientOf(calendar);
            if (!client) {
                failed.append(calendar.info.id);
                continue;
            }
            // A client made afresh after a failure follows the calendar's changes again.
            if (connecting && d->observing)
                d->watch(calendar);
            QList<CalendarEvent> ofCalendar;
            FetchContext context { &calendar, &d->userAddresses, QTimeZone::systemTimeZone(), &ofCalendar };
            e_cal_client_generate_instances_sync(client, time_t(start.toSecsSinceEpoch()),
                time_t(end.toSecsSinceEpoch()), d->cancellable, &collectInstance, &context);
            if (context.instances == 0 && !d->answers(calendar, start, end)) {
                // Its backend may have gone: the next try connects afresh.
                d->release(calendar);
                calendar.failed = true;
                failed.append(calendar.info.id);
                continue;
            }
            // Keeps only what overlaps the range, with touching ends left out. For 09:00 to 17:00,
            // an event from 08:00 to 09:00 is dropped and one from 16:30 to 18:00 is kept.
            for (const CalendarEvent& event : std::as_const(ofCalendar)) {
                if (event.end > start && event.start < end)
                    found.append(event);
            }
        }
    }
    Q_EMIT fetched(request, found, failed);
}

void EdsCalendarWorker::retryFailed()
{
    for (Calendar& calendar : d->calendars)
        calendar.failed = false;
}

void EdsCalendarWorker::observe()
{
    if (!d->registry)
        return;
    // Stays set even if some calendars cannot be watched now; registry changes and new connections
    // in fetch() look at it to catch up.
    d->observing = true;
    for (Calendar& calendar : d->calendars)
        d->watch(calendar);
}

void EdsCalendarWorker::stop()
{
    // Clearing the map alone would leak the clients and views, so each is released first.
    for (Calendar& calendar : d->calendars)
        d->release(calendar);
    d->calendars.clear();
    if (d->registry) {
        // The handlers carry a pointer to Private, so they are taken off before this reference to
        // the registry is dropped; another holder could keep the registry alive.
        for (const gulong handler : std::as_const(d->registryHandlers))
            g_signal_handler_disconnect(d->registry, handler);
        g_clear_object(&d->registry);
    }
    g_clear_object(&d->bus);
}

} // namespace tarnwick::platform
