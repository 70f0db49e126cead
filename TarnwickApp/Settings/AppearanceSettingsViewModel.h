#pragma once

#include "TarnwickApp/Shell/AppearanceChoice.h"

#include <QObject>

namespace tarnwick {

class AppPreferences;

// The appearance section: light, dark or the desktop's, stored under "appTheme" and applied to every
// window at once by whoever follows the preference.
class AppearanceSettingsViewModel final : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        AppearanceChoice choice = AppearanceChoice::system;
        bool operator==(const State&) const = default;
    };

    explicit AppearanceSettingsViewModel(AppPreferences& preferences, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    void choose(tarnwick::AppearanceChoice choice);
    // The section came on screen: a stored value that reads as no known choice is replaced by what the
    // windows follow, so the stored text and the section agree.
    void shown();

Q_SIGNALS:
    void stateChanged(const tarnwick::AppearanceSettingsViewModel::State& state);

private:
    void refresh();

    AppPreferences& m_preferences;
    State m_state;
};

} // namespace tarnwick
