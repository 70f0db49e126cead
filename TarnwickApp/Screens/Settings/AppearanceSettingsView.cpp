/*
 * Shows the theme choice in a selector and keeps it in step with the view model. A pick travels
 * from the selector through choose, and the resulting state comes back through stateChanged to
 * render. The selector starts with the current choice, so the constructor needs no render call of
 * its own.
 */
#include "TarnwickApp/Screens/Settings/AppearanceSettingsView.h"

#include "TarnwickApp/Screens/Settings/SettingsCard.h"
#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickApp/Shell/SettingsSection.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarnwick {

namespace {

// The id is also the index into allAppearanceChoices(), so both must keep the same order. Picking
// dark sends id 1, and at(1) has to give dark back.
SelectorEntry themeEntry(AppearanceChoice choice)
{
    switch (choice) {
    case AppearanceChoice::light:
        return { 0, std::nullopt, { "Design", "colourScheme.light", "Light" } };
    case AppearanceChoice::dark:
        return { 1, std::nullopt, { "Design", "colourScheme.dark", "Dark" } };
    case AppearanceChoice::system:
        return { 2, std::nullopt, { "Design", "colourScheme.system", "System" } };
    }
    // A value outside the three cases is shown as the system choice.
    return { 2, std::nullopt, { "Design", "colourScheme.system", "System" } };
}

} // namespace

AppearanceSettingsView::AppearanceSettingsView(AppearanceSettingsViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(SettingsIds::appearance);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    std::vector<SelectorEntry> entries;
    for (AppearanceChoice choice : allAppearanceChoices())
        entries.push_back(themeEntry(choice));
    m_themes = new SelectorView(entries, themeEntry(viewModel.state().choice));
    m_themes->setObjectName(SettingsIds::themeSelector);
    m_themes->setMinimumWidth(settingsSelectorMinWidth);
    auto* row
        = new SettingsRowView(SettingsTexts::themeRow, SettingsTexts::themeRowSubtitle, false, m_themes);
    layout->addWidget(settingsCard(title(SettingsSection::appearance), row, this));

    connect(
        m_themes, &SelectorView::selectedEntryChanged, &viewModel, [&viewModel](const SelectorEntry& entry) {
            viewModel.choose(allAppearanceChoices().at(std::size_t(entry.id)));
        });
    connect(&viewModel, &AppearanceSettingsViewModel::stateChanged, this, &AppearanceSettingsView::render);
    // This comes after the connections, so a state sent in answer to it reaches render.
    viewModel.shown();
}

void AppearanceSettingsView::render(const AppearanceSettingsViewModel::State& state)
{
    // Without the blocker, setting the entry from the state could be reported as a pick and call
    // choose again.
    const QSignalBlocker blocker(m_themes);
    m_themes->setSelectedEntry(themeEntry(state.choice));
}

} // namespace tarnwick
