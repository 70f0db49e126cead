/*
 * Shows the language setting as a selector inside a settings card and ties it to the view model in
 * both directions. A pick in the selector goes to the model as a language, and a state change in
 * the model comes back through render().
 */
#include "Tarnwick_Mac/Screens/Settings/GeneralSettingsView.h"

#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "Tarnwick_Mac/Screens/Settings/SettingsCard.h"
#include "Tarnwick_Mac/Screens/Settings/SettingsIds.h"
#include "Tarnwick_Mac/Settings/SettingsTexts.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarnwick {

namespace {

// The id doubles as a position in allAppLanguages(), where the selection handler looks it up
// again. Spanish must therefore stand at 1 and the other language at 0, and a further language
// would need an id of its own.
SelectorEntry languageEntry(AppLanguage language)
{
    return { language == AppLanguage::esLatin ? 1 : 0, std::nullopt, SettingsTexts::languageName(language) };
}

} // namespace

GeneralSettingsView::GeneralSettingsView(GeneralSettingsViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(SettingsIds::general);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    std::vector<SelectorEntry> entries;
    for (AppLanguage language : allAppLanguages())
        entries.push_back(languageEntry(language));
    m_languages = new SelectorView(entries, languageEntry(viewModel.state().language));
    m_languages->setObjectName(SettingsIds::languageSelector);
    auto* row = new SettingsRowView(
        SettingsTexts::languageRow, SettingsTexts::languageRowSubtitle, false, m_languages);
    layout->addWidget(settingsCard(SettingsTexts::languageCard, row, this));

    connect(m_languages, &SelectorView::selectedEntryChanged, &viewModel,
        [&viewModel](const SelectorEntry& entry) {
            viewModel.chooseLanguage(allAppLanguages().at(std::size_t(entry.id)));
        });
    connect(&viewModel, &GeneralSettingsViewModel::stateChanged, this, &GeneralSettingsView::render);
}

void GeneralSettingsView::render(const GeneralSettingsViewModel::State& state)
{
    // Keeps the update below from being reported as a pick by the user and sent back to the model.
    const QSignalBlocker blocker(m_languages);
    m_languages->setSelectedEntry(languageEntry(state.language));
}

} // namespace tarnwick
