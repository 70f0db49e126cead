#pragma once

#include "Platform/Calendar/CalendarReader.h"

#include <memory>

namespace tarnwick::platform {

// The user's calendars through the calendar store's plugin, loaded the first time access or events are
// asked for: a run that never reads a calendar never maps the store's libraries. The calendar reader's
// helper program (Helper/) serves it; the program reads through HelperCalendarReader. Without the plugin
// (missing, or it does not load) access is `denied`, as when the store cannot be reached, and the
// reason is in the log.
class PluginCalendarReader final : public CalendarReader
{
    Q_OBJECT

public:
    static constexpr auto pluginFileName = "libtarnwick-calendar.so";
    // Where the plugin is looked for (see programPluginPaths()).
    static QStringList defaultPluginPaths();

    explicit PluginCalendarReader(QStringList pluginPaths = defaultPluginPaths(), QObject* parent = nullptr);
    ~PluginCalendarReader() override;

    CalendarAccess currentAccess() const override;
    QCoro::Task<CalendarAccess> requestAccess() override;
    QList<EventCalendar> calendars() const override;
    QCoro::Task<CalendarRead> events(QDateTime start, QDateTime end) override;
    void retryFailedCalendars() override;
    void startObserving() override;
    void letGo() override;

    // Whether the plugin's reader is in use yet.
    bool isLoaded() const { return m_reader != nullptr; }

private:
    // The plugin's reader, loaded on the first call; nullptr when it cannot be.
    CalendarReader* reader();

    QStringList m_pluginPaths;
    bool m_tried = false;
    std::unique_ptr<CalendarReader> m_reader;
    bool m_observing = false;
    // What the reader let go of last knew; answered until it is loaded again.
    CalendarAccess m_lastAccess = CalendarAccess::notAsked;
    QList<EventCalendar> m_lastCalendars;
};

} // namespace tarnwick::platform
