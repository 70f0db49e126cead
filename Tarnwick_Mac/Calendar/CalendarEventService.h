#pragma once

#include "Platform/Calendar/CalendarReader.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

namespace tarnwick {

class AnalyticsHub;
class Settings;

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
    // The access as the system reports it now.
    platform::CalendarAccess currentAccess() const { return m_reader.currentAccess(); }

    // Reads the access and the calendars again and moves the revision on.
    void reload();
    // Resolves the access, reloads, and reports the outcome to analytics.
    QCoro::Task<> requestAccess();
    void setCalendarShown(bool shown, const QString& calendarId);
    // The events of [start, end) without those of hidden calendars.
    QCoro::Task<QList<platform::CalendarEvent>> events(QDateTime start, QDateTime end);

Q_SIGNALS:
    void accessChanged();
    void calendarsChanged();
    // Also when showing or hiding a calendar changed nothing.
    void hiddenCalendarIdsChanged();
    // On every bump.
    void revisionChanged(qint64 revision);

private:
    void setAccess(platform::CalendarAccess access);

    platform::CalendarReader& m_reader;
    AnalyticsHub& m_analytics;
    Settings& m_settings;

    platform::CalendarAccess m_access = platform::CalendarAccess::notAsked;
    QList<platform::EventCalendar> m_calendars;
    QSet<QString> m_hiddenCalendarIds;
    qint64 m_revision = 0;
};

} // namespace tarnwick
