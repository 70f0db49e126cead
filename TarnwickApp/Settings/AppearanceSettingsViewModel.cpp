/*
 * Shows the stored appearance preference and writes the user's choice back to it. `choose` leaves
 * the state alone; the state follows when the preference reports a change and `refresh` reads it.
 */
#include "TarnwickApp/Settings/AppearanceSettingsViewModel.h"

#include "TarnwickApp/Shell/AppPreferences.h"

namespace tarnwick {

AppearanceSettingsViewModel::AppearanceSettingsViewModel(AppPreferences& preferences, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    connect(&preferences, &AppPreferences::appearanceChanged, this, &AppearanceSettingsViewModel::refresh);
    refresh();
}

void AppearanceSettingsViewModel::choose(AppearanceChoice choice)
{
    m_preferences.setAppearance(choice);
}

void AppearanceSettingsViewModel::shown()
{
    // Not a no-op: the getter's interpreted value is written back over whatever text is stored.
    m_preferences.setAppearance(m_preferences.appearance());
}

void AppearanceSettingsViewModel::refresh()
{
    const State next { m_preferences.appearance() };
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
