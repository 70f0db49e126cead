/*
 * Stands between the system's calendar reader and the rest of the program, adding the user's
 * choices of what to show. A change in the reader leads to a reload, which refreshes access and
 * calendars and then raises the revision; that number tells listeners to ask for events again.
 * Reads and access requests are coroutines, so the service may be gone, or a newer read begun, by
 * the time they resume. Hidden calendars and the events switch are loaded from the settings once
 * and written back on change.
 */
#include "TarnwickApp/Calendar/CalendarEventService.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/OnboardingAnalyticsEvent.h"
#include "TarnwickApp/Calendar/CalendarSettings.h"
#include "TarnwickCore/Observable.h"
#include "TarnwickCore/Settings.h"

#include <QPointer>
#include <algorithm>

namespace tarnwick {

namespace {

QSet<QString> readHidden(const Settings& settings)
{
    const QVariant stored = settings.value(QString::fromUtf8(CalendarSettings::hiddenCalendars.name));
    // A single text or anything else that is not a list of texts counts as nothing hidden.
    if (stored.metaType().id() != QMetaType::QStringList && stored.metaType().id() != QMetaType::QVariantList)
        return {};
    QSet<QString> hidden;
    for (const QVariant& value : stored.toList()) {
        // One entry that is not text voids the whole list, so nothing is hidden on the strength of
        // a half-readable setting.
        if (value.metaType().id() != QMetaType::QString)
            return {};
        hidden.insert(value.toString());
    }
    return hidden;
}

bool readShowsEvents(const Settings& settings)
{
    const QVariant stored = settings.value(QString::fromUtf8(CalendarSettings::eventsShown.name));
    if (stored.metaType().id() == QMetaType::Bool)
        return stored.toBool();
    // An INI file gives back text; only the two Boolean words count.
    if (stored.metaType().id() == QMetaType::QString) {
        if (stored.toString() == QLatin1String("true"))
            return true;
        if (stored.toString() == QLatin1String("false"))
            return false;
    }
    // Other text, such as "TRUE" or "1", and a missing value end up here with the default.
    return CalendarSettings::eventsShown.defaultValue;
}

AnalyticsPermissionResult resultOf(platform::CalendarAccess access)
{
    switch (access) {
    case platform::CalendarAccess::granted:
        return AnalyticsPermissionResult::granted;
    case platform::CalendarAccess::denied:
        return AnalyticsPermissionResult::denied;
    // Still not asked after a request means no answer was given, which is reported as skipped.
    case platform::CalendarAccess::notAsked:
        return AnalyticsPermissionResult::skipped;
    }
    return AnalyticsPermissionResult::error;
}

} // namespace

CalendarEventService::CalendarEventService(
    platform::CalendarReader& reader, AnalyticsHub& analytics, Settings& settings, QObject* parent)
    : QObject(parent)
    , m_reader(reader)
    , m_analytics(analytics)
    , m_settings(settings)
    , m_access(reader.currentAccess())
    , m_hiddenCalendarIds(readHidden(settings))
    , m_showsEvents(readShowsEvents(settings))
{
    // Connected before observing starts, so a change announced during the start is not lost.
    connect(&m_reader, &platform::CalendarReader::changed, this, &CalendarEventService::reload);
    m_reader.startObserving();
    reload();
}

CalendarEventService::~CalendarEventService() = default;

void CalendarEventService::setShowsEvents(bool shows)
{
    m_settings.set(CalendarSettings::eventsShown, shows);
    if (m_showsEvents == shows)
        return;
    m_showsEvents = shows;
    Q_EMIT showsEventsChanged(shows);
}

void CalendarEventService::setAccess(platform::CalendarAccess access)
{
    setAndNotify(this, m_access, access, &CalendarEventService::accessChanged);
}

void CalendarEventService::reload()
{
    setAccess(m_reader.currentAccess());
    setAndNotify(this, m_calendars, m_reader.calendars(), &CalendarEventService::calendarsChanged);
    // Raised last, so a listener to the revision finds the new access and calendars in place.
    ++m_revision;
    Q_EMIT revisionChanged(m_revision);
}

QCoro::Task<> CalendarEventService::requestAccess()
{
    // The service can be destroyed during the wait; no member may be touched after it until this
    // pointer has been checked.
    QPointer<CalendarEventService> self(this);
    const platform::CalendarAccess answered = co_await m_reader.requestAccess();
    if (!self)
        co_return;
    setAccess(answered);
    // The reload reads the access once more, so the analytics below report the state in m_access
    // and not the bare answer.
    reload();
    m_analytics.track(
        OnboardingAnalyticsEvent::permissionResult(AnalyticsPermission(QStringLiteral("calendar")),
            resultOf(m_access), QStringLiteral("calendar"), false));
    if (m_access == platform::CalendarAccess::granted)
        m_analytics.trackFeatureUsed(AnalyticsFeature(QStringLiteral("calendar")));
}

void CalendarEventService::setCalendarShown(bool shown, const QString& calendarId)
{
    if (shown)
        m_hiddenCalendarIds.remove(calendarId);
    else
        m_hiddenCalendarIds.insert(calendarId);
    Q_EMIT hiddenCalendarIdsChanged();
    // A set has no dependable order; sorting gives the same choice the same stored value.
    QStringList sorted(m_hiddenCalendarIds.cbegin(), m_hiddenCalendarIds.cend());
    std::sort(sorted.begin(), sorted.end());
    m_settings.set(CalendarSettings::hiddenCalendars, sorted);
    ++m_revision;
    Q_EMIT revisionChanged(m_revision);
}

QCoro::Task<QList<platform::CalendarEvent>> CalendarEventService::events(QDateTime start, QDateTime end)
{
    QPointer<CalendarEventService> self(this);
    // Numbered before the wait: if read 1 ends after read 2 has begun, the count is 2, so read 1
    // still returns its events but leaves the failure alone.
    const quint64 read = ++m_readCount;
    const platform::CalendarRead found = co_await m_reader.events(start, end);
    QList<platform::CalendarEvent> shown;
    if (!self)
        co_return shown;
    for (const platform::CalendarEvent& event : found.events) {
        // Checked after the wait, so a calendar hidden in the meantime is already left out.
        if (!m_hiddenCalendarIds.contains(event.calendarId))
            shown.append(event);
    }
    if (read == m_readCount) {
        CalendarReadFailure failure;
        failure.store = found.storeFailed;
        for (const platform::EventCalendar& calendar : std::as_const(m_calendars)) {
            // A hidden calendar that failed is not named, since its events would not have been
            // shown.
            if (found.failedCalendarIds.contains(calendar.id) && !m_hiddenCalendarIds.contains(calendar.id))
                failure.calendarNames.append(calendar.name);
        }
        setAndNotify(this, m_readFailure, failure, &CalendarEventService::readFailureChanged);
    }
    co_return shown;
}

// The retry is requested first, because the reload raises the revision and may set off new reads
// at once.
void CalendarEventService::retryRead()
{
    m_reader.retryFailedCalendars();
    reload();
}

} // namespace tarnwick
