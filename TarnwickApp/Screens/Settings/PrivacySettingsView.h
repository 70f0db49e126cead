/*
 * Declares a view that holds only its switch: the view model is used in the constructor for
 * connections and isn't stored.
 */
#pragma once

#include "TarnwickApp/Settings/PrivacySettingsViewModel.h"

#include <QWidget>

namespace tarnwick {

class Switch;

// The privacy section: the usage-analytics switch.
class PrivacySettingsView final : public QWidget
{
    Q_OBJECT
public:
    PrivacySettingsView(PrivacySettingsViewModel& viewModel, QWidget* parent = nullptr);

    void render(const PrivacySettingsViewModel::State& state);

private:
    Switch* m_switch;
};

} // namespace tarnwick
