#pragma once

#include "TarnwickCore/AppLanguage.h"

#include <QObject>

namespace tarnwick {

class AppPreferences;

// The general section: the application's language, applied to every window at once.
class GeneralSettingsViewModel final : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        AppLanguage language = AppLanguage::en;
        bool operator==(const State&) const = default;
    };

    explicit GeneralSettingsViewModel(AppPreferences& preferences, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    void chooseLanguage(tarnwick::AppLanguage language);

Q_SIGNALS:
    void stateChanged(const tarnwick::GeneralSettingsViewModel::State& state);

private:
    void refresh();

    AppPreferences& m_preferences;
    State m_state;
};

} // namespace tarnwick
