#pragma once

#include "TarnwickApp/Settings/AppearanceSettingsViewModel.h"

#include <QWidget>

namespace tarnwick {

class SelectorView;

// The appearance section: Light, Dark or System, applied at once.
class AppearanceSettingsView final : public QWidget
{
    Q_OBJECT
public:
    AppearanceSettingsView(AppearanceSettingsViewModel& viewModel, QWidget* parent = nullptr);

    void render(const AppearanceSettingsViewModel::State& state);

private:
    SelectorView* m_themes;
};

} // namespace tarnwick
