#pragma once

#include "Platform/Calendar/CalendarReader.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tarnwick {

class AnalyticsHub;
class Settings;

// What the newest read of events could not read; nothing when it was whole. A range without events is
// no failure, nor is missing access.
struct CalendarReadFailure
{
    bool store = false; // the store did not answer: no events at all
    QStringList calendarNames; // shown calendars whose events are missing, in the calendars' order

    bool any() const { return store || !calendarNames.isEmpty(); }
    bool operator==(const CalendarReadFailure&) const = default;
};

// The user's calendars as the rest of the program sees them: the access, the calendars, the ones the
// user hid and a revision that moves on with every change of any of these or of the calendars' events.
// Main thread.
class CalendarEventService final : public QObject
{
    Q_OBJECT

public:
    CalendarEventService(platform::CalendarReader& reader, AnalyticsHub& analytics, Settings& settings,
        QObject* parent = nullptr);
    ~CalendarEventService() override;

    platform::CalendarAccess access() const { return m_access; }
    const QList<platform::EventCalendar>& calendars() const { return m_calendars; }
    const QSet<QString>& hiddenCalendarIds() const { return m_hiddenCalendarIds; }
    qint64 revision() const { return m_revision; }
    // Whether events are shown beside schedules and sessions at all: one choice for the calendar page
    // and the settings, kept in the user's settings.
    bool showsEvents() const { return m_showsEvents; }
    // Stores the choice, also when it is unchanged.
    void setShowsEvents(bool shows);
    // The access as the system reports it now.
    platform::CalendarAccess currentAccess() const { return m_reader.currentAccess(); }

    // Reads the access and the calendars again and moves the revision on.
    void reload();
    // Resolves the access, reloads, and reports the outcome to analytics.
    QCoro::Task<> requestAccess();
    void setCalendarShown(bool shown, const QString& calendarId);
    // The events of [start, end) without those of hidden calendars. What the read missed goes to
    // `readFailure`.
    QCoro::Task<QList<platform::CalendarEvent>> events(QDateTime start, QDateTime end);
    const CalendarReadFailure& readFailure() const { return m_readFailure; }
    // Has the calendars that failed tried again, and moves the revision on so the events are read anew.
    void retryRead();

Q_SIGNALS:
    void accessChanged();
    void calendarsChanged();
    // Also when showing or hiding a calendar changed nothing.
    void hiddenCalendarIdsChanged();
    // On every bump.
    void revisionChanged(qint64 revision);
    void readFailureChanged();
    void showsEventsChanged(bool shows);

private:
    void setAccess(platform::CalendarAccess access);

    platform::CalendarReader& m_reader;
    AnalyticsHub& m_analytics;
    Settings& m_settings;

    platform::CalendarAccess m_access = platform::CalendarAccess::notAsked;
    QList<platform::EventCalendar> m_calendars;
    QSet<QString> m_hiddenCalendarIds;
    qint64 m_revision = 0;
    bool m_showsEvents = true;
    CalendarReadFailure m_readFailure;
    // Only the newest read reports its failure; an older one that ends later says nothing.
    quint64 m_readCount = 0;
};

} // namespace tarnwick
