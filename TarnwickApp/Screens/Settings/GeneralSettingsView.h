#pragma once

#include "TarnwickApp/Settings/GeneralSettingsViewModel.h"

#include <QWidget>

namespace tarnwick {

class CalendarSettingsCardView;
class SelectorView;
class Switch;
class ThemedLabel;

// The general section: the startup card, the language card and, with the calendar service, the
// calendar card.
class GeneralSettingsView final : public QWidget
{
    Q_OBJECT
public:
    GeneralSettingsView(GeneralSettingsViewModel& viewModel, QWidget* parent = nullptr);

    void render(const GeneralSettingsViewModel::State& state);

private:
    SelectorView* m_languages;
    Switch* m_openAtLogin;
    ThemedLabel* m_unknown;
    CalendarSettingsCardView* m_calendar = nullptr;
};

} // namespace tarnwick
