/*
 * Gathers language, open-at-login and calendar settings into one state. The slots pass changes to
 * the preferences, the login item or the calendar service, and `refresh` reads the outcome back,
 * mostly prompted by their signals. The calendar services and the activity source are optional;
 * without the calendar its slots do nothing and the state has no card.
 */
#include "TarnwickApp/Settings/GeneralSettingsViewModel.h"

#include "Platform/AppActivity/ApplicationActivity.h"
#include "TarnwickAnalytics/ConfigurationAnalyticsEvent.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Shell/AppPreferences.h"

#include <algorithm>

namespace tarnwick {

GeneralSettingsViewModel::GeneralSettingsViewModel(AppPreferences& preferences,
    platform::LoginItem& loginItem, AnalyticsTracking& analytics, platform::ApplicationActivity* activity,
    std::optional<CalendarServices> calendar, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_loginItem(loginItem)
    , m_analytics(analytics)
    , m_calendar(std::move(calendar))
{
    connect(&preferences, &AppPreferences::languageChanged, this, &GeneralSettingsViewModel::refresh);
    if (activity)
        connect(activity, &platform::ApplicationActivity::becameActive, this,
            &GeneralSettingsViewModel::becameActive);
    if (m_calendar) {
        CalendarEventService* events = &m_calendar->events;
        for (auto changed : { &CalendarEventService::accessChanged, &CalendarEventService::calendarsChanged,
                 &CalendarEventService::hiddenCalendarIdsChanged })
            connect(events, changed, this, &GeneralSettingsViewModel::refresh);
        connect(events, &CalendarEventService::showsEventsChanged, this, &GeneralSettingsViewModel::refresh);
        // Catches an access change that happened before this model existed, without waiting for
        // the next activation.
        becameActive();
    }
    refresh();
}

void GeneralSettingsViewModel::becameActive()
{
    // Access is given or taken in the desktop's settings: read it again on the way back.
    if (m_calendar && m_calendar->events.currentAccess() != m_calendar->events.access())
        m_calendar->events.reload();
    // Needed even without a calendar: no signal of the login item is connected here, so a change
    // made outside the program is picked up by this read.
    refresh();
}

void GeneralSettingsViewModel::connectCalendar()
{
    if (m_calendar)
        m_calendar->events.requestAccess();
}

void GeneralSettingsViewModel::openCalendarSettings()
{
    // The callback can be empty too, and calling an empty function would throw.
    if (m_calendar && m_calendar->openSettings)
        m_calendar->openSettings();
}

void GeneralSettingsViewModel::setShowsCalendarEvents(bool shows)
{
    if (m_calendar)
        m_calendar->events.setShowsEvents(shows);
}

void GeneralSettingsViewModel::setCalendarShown(const QString& calendarId, bool shown)
{
    if (m_calendar)
        m_calendar->events.setCalendarShown(shown, calendarId);
}

// No calendar services gives no card at all; missing access or hidden events gives a card without
// accounts. For example, calendars Work (A), Home (B) and Team (A) become A with Work and Team,
// then B with Home.
std::optional<GeneralSettingsViewModel::Calendar> GeneralSettingsViewModel::calendarCard() const
{
    if (!m_calendar)
        return std::nullopt;
    const CalendarEventService& events = m_calendar->events;
    Calendar card { events.access(), events.showsEvents(), {} };
    if (card.access != platform::CalendarAccess::granted || !card.showsEvents)
        return card;
    // One group per account, in the order the accounts first come; equal names are one account.
    for (const platform::EventCalendar& calendar : events.calendars()) {
        auto account = std::find_if(card.accounts.begin(), card.accounts.end(),
            [&](const CalendarAccount& a) { return a.name == calendar.account; });
        // Inserting can move the list's elements, so the iterator is replaced by the one `insert`
        // returns.
        if (account == card.accounts.end())
            account = card.accounts.insert(card.accounts.end(), CalendarAccount { calendar.account, {} });
        // The last field means shown, the reverse of the service's set of hidden ids.
        account->calendars.append(
            { calendar.id, calendar.name, !events.hiddenCalendarIds().contains(calendar.id) });
    }
    return card;
}

void GeneralSettingsViewModel::chooseLanguage(AppLanguage language)
{
    m_preferences.setLanguage(language);
}

void GeneralSettingsViewModel::setOpenAtLogin(bool enabled)
{
    // Only a change the login item accepted is tracked. The state is read back either way and
    // never takes `enabled` on trust.
    if (m_loginItem.setEnabled(enabled))
        m_analytics.track(ConfigurationAnalyticsEvent::settingChanged(
            QStringLiteral("open_at_login"), AnalyticsValue(enabled)));
    refresh();
}

void GeneralSettingsViewModel::refresh()
{
    // Built whole each time, so any signal can lead here without saying what changed.
    const State next { m_preferences.language(), m_loginItem.state(), calendarCard() };
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
