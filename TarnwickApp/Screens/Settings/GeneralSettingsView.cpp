/*
 * Builds the startup, language and, where the state has one, calendar cards in a column, then
 * keeps them in step with one view model. The widgets are made once, and render updates them in
 * place whenever stateChanged arrives. The language selector and the login switch report to the
 * view model from here, while the calendar card makes its own connections and only receives its
 * part of the state from render.
 */
#include "TarnwickApp/Screens/Settings/GeneralSettingsView.h"

#include "TarnwickApp/Screens/Settings/CalendarSettingsCardView.h"
#include "TarnwickApp/Screens/Settings/SettingsCard.h"
#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/Switch.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarnwick {

namespace {

// The id doubles as the index into allAppLanguages(), so the two orders must agree. Picking
// Spanish sends id 1, and at(1) has to be esLatin. A language other than esLatin gets id 0 and the
// English text.
SelectorEntry languageEntry(AppLanguage language)
{
    // Each language by its own name, short enough for half the selector.
    return { language == AppLanguage::esLatin ? 1 : 0, std::nullopt,
        language == AppLanguage::esLatin ? SettingsTexts::spanishOption : SettingsTexts::englishOption };
}

} // namespace

GeneralSettingsView::GeneralSettingsView(GeneralSettingsViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(SettingsIds::general);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(column);

    m_openAtLogin = new Switch(SettingsTexts::openAtLoginRow.resolve());
    m_openAtLogin->setObjectName(SettingsIds::openAtLoginSwitch);
    m_openAtLogin->setCheckable(true);
    auto* startup = new QWidget;
    startup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* startupLayout = new QVBoxLayout(startup);
    startupLayout->setContentsMargins(0, 0, 0, 0);
    startupLayout->addWidget(new SettingsRowView(
        SettingsTexts::openAtLoginRow, SettingsTexts::openAtLoginRowSubtitle, false, m_openAtLogin));
    // The note sits in the startup card below the row, and render shows it only while the login
    // state is unknown.
    m_unknown = new ThemedLabel(SettingsTexts::openAtLoginUnknown, FontStyleToken::captionStrong,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, startup);
    startupLayout->addWidget(m_unknown);
    column->addWidget(settingsCard(SettingsTexts::startupCard, startup, column));

    std::vector<SelectorEntry> entries;
    for (AppLanguage language : allAppLanguages())
        entries.push_back(languageEntry(language));
    m_languages = new SelectorView(entries, languageEntry(viewModel.state().language));
    m_languages->setObjectName(SettingsIds::languageSelector);
    m_languages->setMinimumWidth(settingsSelectorMinWidth);
    auto* row = new SettingsRowView(
        SettingsTexts::languageRow, SettingsTexts::languageRowSubtitle, false, m_languages);
    column->addWidget(settingsCard(SettingsTexts::languageCard, row, column));
    // Whether there is a calendar card is decided once, from the state at construction. A calendar
    // that first appears in a later state does not add one.
    if (viewModel.state().calendar) {
        m_calendar = new CalendarSettingsCardView(viewModel, column);
        column->addWidget(m_calendar);
    }

    connect(m_languages, &SelectorView::selectedEntryChanged, &viewModel,
        [&viewModel](const SelectorEntry& entry) {
            viewModel.chooseLanguage(allAppLanguages().at(std::size_t(entry.id)));
        });
    connect(m_openAtLogin, &Switch::toggled, &viewModel, &GeneralSettingsViewModel::setOpenAtLogin);
    connect(&viewModel, &GeneralSettingsViewModel::stateChanged, this, &GeneralSettingsView::render);
    // The controls are created without their full state, so this first render sets the switch, the
    // note and the calendar card. It has to come after all of them are built.
    render(viewModel.state());
}

void GeneralSettingsView::render(const GeneralSettingsViewModel::State& state)
{
    // Both blockers last until the end of the function. Without them, showing a state could be
    // taken for a user's choice and sent back through chooseLanguage or setOpenAtLogin.
    const QSignalBlocker blocker(m_languages);
    m_languages->setSelectedEntry(languageEntry(state.language));
    const QSignalBlocker switchBlocker(m_openAtLogin);
    // The switch has two positions but the login item has more states, so only enabled turns it
    // on. An unknown state shows as off, and the note explains it.
    m_openAtLogin->setChecked(state.openAtLogin == platform::LoginItem::State::enabled);
    m_unknown->setVisible(state.openAtLogin == platform::LoginItem::State::unknown);
    // The card and the calendar state are each optional, so both are tested. If a later state has
    // no calendar, the card keeps what it last showed.
    if (m_calendar && state.calendar)
        m_calendar->render(*state.calendar);
}

} // namespace tarnwick
