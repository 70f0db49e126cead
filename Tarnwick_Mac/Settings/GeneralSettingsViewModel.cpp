#include "Tarnwick_Mac/Settings/GeneralSettingsViewModel.h"

#include "Tarnwick_Mac/Shell/AppPreferences.h"

namespace tarnwick {

GeneralSettingsViewModel::GeneralSettingsViewModel(AppPreferences& preferences, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    connect(&preferences, &AppPreferences::languageChanged, this, &GeneralSettingsViewModel::refresh);
    refresh();
}

void GeneralSettingsViewModel::chooseLanguage(AppLanguage language)
{
    m_preferences.setLanguage(language);
}

void GeneralSettingsViewModel::refresh()
{
    const State next { m_preferences.language() };
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
