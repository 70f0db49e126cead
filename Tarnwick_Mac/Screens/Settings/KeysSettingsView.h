#pragma once

#include "Tarnwick_Mac/Settings/KeysSettingsViewModel.h"

#include <QWidget>

class QVBoxLayout;

namespace tarnwick {

// The keys section: the card of keys (or why there are none) and the footnote on setting them up.
class KeysSettingsView final : public QWidget
{
    Q_OBJECT
public:
    KeysSettingsView(KeysSettingsViewModel& viewModel, QWidget* parent = nullptr);

    void render(const KeysSettingsViewModel::State& state);

private:
    KeysSettingsViewModel& m_viewModel;
    QVBoxLayout* m_rows;
};

} // namespace tarnwick
