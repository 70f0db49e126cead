#pragma once

#include "TarnwickApp/Settings/AboutSettingsViewModel.h"

#include <QWidget>

namespace tarnwick {

// The about section: support and legal links, and the version.
class AboutSettingsView final : public QWidget
{
    Q_OBJECT
public:
    AboutSettingsView(AboutSettingsViewModel& viewModel, QWidget* parent = nullptr);
};

} // namespace tarnwick
