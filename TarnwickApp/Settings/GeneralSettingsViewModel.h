#pragma once

#include "Platform/Autostart/LoginItem.h"
#include "Platform/Calendar/CalendarAccess.h"
#include "TarnwickCore/AppLanguage.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace tarnwick {

namespace platform {
class ApplicationActivity;
} // namespace platform
class AnalyticsTracking;
class AppPreferences;
class CalendarEventService;

// The general section: whether the desktop starts the program at login, the application's language,
// applied to every window at once, and the user's calendars as the calendar page reads them. The login
// item and the calendars' access are read again each time the section is made and whenever the program
// becomes active, so a change made in the desktop's own settings shows.
class GeneralSettingsViewModel final : public QObject
{
    Q_OBJECT
public:
    struct CalendarRow
    {
        QString id;
        QString name;
        bool shown = true;
        bool operator==(const CalendarRow&) const = default;
    };
    // The calendars of one account, in the calendars' order; an empty name gathers those of no account.
    struct CalendarAccount
    {
        QString name;
        QList<CalendarRow> calendars;
        bool operator==(const CalendarAccount&) const = default;
    };
    struct Calendar
    {
        platform::CalendarAccess access = platform::CalendarAccess::notAsked;
        bool showsEvents = true;
        // Only while the calendars can be read, events are shown and there are calendars.
        QList<CalendarAccount> accounts;
        bool operator==(const Calendar&) const = default;
    };

    struct State
    {
        AppLanguage language = AppLanguage::en;
        platform::LoginItem::State openAtLogin = platform::LoginItem::State::unknown;
        // None without the calendar service.
        std::optional<Calendar> calendar;
        bool operator==(const State&) const = default;
    };

    // The calendar card's service and the desktop's place to set up calendar accounts.
    struct CalendarServices
    {
        CalendarEventService& events;
        std::function<void()> openSettings;
    };

    GeneralSettingsViewModel(AppPreferences& preferences, platform::LoginItem& loginItem,
        AnalyticsTracking& analytics, platform::ApplicationActivity* activity = nullptr,
        std::optional<CalendarServices> calendar = std::nullopt, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    void chooseLanguage(tarnwick::AppLanguage language);
    // A change that succeeds is reported as "setting_changed"; one that fails leaves the switch as the
    // desktop has it.
    void setOpenAtLogin(bool enabled);
    // Asks for the calendars; the card follows the service when the answer is in.
    void connectCalendar();
    void openCalendarSettings();
    void setShowsCalendarEvents(bool shows);
    void setCalendarShown(const QString& calendarId, bool shown);

Q_SIGNALS:
    void stateChanged(const tarnwick::GeneralSettingsViewModel::State& state);

private:
    void refresh();
    void becameActive();
    std::optional<Calendar> calendarCard() const;

    AppPreferences& m_preferences;
    platform::LoginItem& m_loginItem;
    AnalyticsTracking& m_analytics;
    std::optional<CalendarServices> m_calendar;
    State m_state;
};

} // namespace tarnwick
