/*
 * Declares a widget that is built on a view model and takes a whole state through render(), with
 * one selector kept for the languages.
 */
#pragma once

#include "Tarnwick_Mac/Settings/GeneralSettingsViewModel.h"

#include <QWidget>

namespace tarnwick {

class SelectorView;

// The general section: the language card.
class GeneralSettingsView final : public QWidget
{
    Q_OBJECT
public:
    GeneralSettingsView(GeneralSettingsViewModel& viewModel, QWidget* parent = nullptr);

    void render(const GeneralSettingsViewModel::State& state);

private:
    SelectorView* m_languages;
};

} // namespace tarnwick
