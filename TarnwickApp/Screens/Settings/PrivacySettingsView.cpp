/*
 * Shows one switch in a card and keeps it equal to the view model's isSharing. A user's toggle
 * goes to setSharing, and stateChanged brings the new state back to render, which the constructor
 * also calls once for the first value.
 */
#include "TarnwickApp/Screens/Settings/PrivacySettingsView.h"

#include "TarnwickApp/Screens/Settings/SettingsCard.h"
#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/Switch.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarnwick {

PrivacySettingsView::PrivacySettingsView(PrivacySettingsViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(SettingsIds::privacy);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_switch = new Switch(SettingsTexts::analyticsRow.resolve());
    m_switch->setObjectName(SettingsIds::analyticsSwitch);
    m_switch->setCheckable(true);
    auto* row = new SettingsRowView(
        SettingsTexts::analyticsRow, SettingsTexts::analyticsRowSubtitle, false, m_switch);
    layout->addWidget(settingsCard(SettingsTexts::analyticsCard, row, this));

    connect(m_switch, &Switch::toggled, &viewModel, &PrivacySettingsViewModel::setSharing);
    connect(&viewModel, &PrivacySettingsViewModel::stateChanged, this, &PrivacySettingsView::render);
    render(viewModel.state());
}

void PrivacySettingsView::render(const PrivacySettingsViewModel::State& state)
{
    // Keeps setChecked from emitting toggled, which would send the value just received back to
    // setSharing as if the user had chosen it.
    const QSignalBlocker blocker(m_switch);
    m_switch->setChecked(state.isSharing);
}

} // namespace tarnwick
